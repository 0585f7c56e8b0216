#pragma once

#include <string>

#include "FileError.h"

namespace san8 {

// A write into the file that failed after bytes may have reached it. The bytes it was writing
// over were then written back; `putBack` tells whether the file is known to hold them again
// (read back and handed to the disk), so the message can say whether the file may hold part of
// the change.
class PartialWriteError : public FileError {
 public:
  PartialWriteError(const std::string& message, bool putBack)
      : FileError(message), putBack_(putBack) {}
  bool putBack() const { return putBack_; }

 private:
  bool putBack_;
};

}  // namespace san8
