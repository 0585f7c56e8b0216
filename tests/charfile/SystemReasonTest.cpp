#include "SystemReason.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace san8::test {
namespace {

struct ReasonCase {
  int error;
  const char* text;
};

TEST(SystemReasonTest, CommonReasonsAreInChinese) {
  const ReasonCase cases[] = {
      {ENOSPC, "磁盘空间不足"},       {EACCES, "没有权限"},           {EPERM, "没有权限"},
      {EROFS, "文件系统是只读的"},    {ENOENT, "文件或文件夹不存在"}, {EIO, "读写磁盘时出错"},
      {EMFILE, "打开的文件太多"},     {ENFILE, "打开的文件太多"},     {EFBIG, "文件太大"},
#ifdef EDQUOT
      {EDQUOT, "超出磁盘配额"},
#endif
#ifdef ETXTBSY
      {ETXTBSY, "文件正被其他程序使用"},
#endif
      {EBUSY, "文件正被其他程序使用"},
  };
  for (const ReasonCase& c : cases) EXPECT_EQ(SystemReason(c.error), c.text) << c.error;
}

TEST(SystemReasonTest, OtherReasonsKeepTheSystemsText) {
  EXPECT_EQ(SystemReason(EBADF), std::string(std::strerror(EBADF)));
  EXPECT_EQ(SystemReason(EXDEV), std::string(std::strerror(EXDEV)));
}

}  // namespace
}  // namespace san8::test
