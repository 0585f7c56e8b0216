#include "SystemReason.h"

#include <cerrno>
#include <system_error>

namespace san8 {

std::string SystemReason(int errnoValue) {
  switch (errnoValue) {
    case ENOSPC:
      return "磁盘空间不足";
    case EACCES:
    case EPERM:
      return "没有权限";
    case EROFS:
      return "文件系统是只读的";
    case ENOENT:
      return "文件或文件夹不存在";
    case EIO:
      return "读写磁盘时出错";
    case EMFILE:
    case ENFILE:
      return "打开的文件太多";
    case EFBIG:
      return "文件太大";
#ifdef EDQUOT
    case EDQUOT:
      return "超出磁盘配额";
#endif
#ifdef ETXTBSY
    case ETXTBSY:
#endif
    case EBUSY:
      return "文件正被其他程序使用";
    default:
      return std::generic_category().message(errnoValue);
  }
}

}  // namespace san8
