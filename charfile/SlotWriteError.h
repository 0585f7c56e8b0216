#pragma once

#include <string>

#include "FileError.h"

namespace san8 {

// A slot write that failed after bytes may have reached the file. The slot's previous bytes were
// then written back; `putBack` tells whether the slot is known to hold them again (read back and
// handed to the disk), so the message can say whether the file may hold part of the change.
class SlotWriteError : public FileError {
 public:
  SlotWriteError(const std::string& message, bool putBack)
      : FileError(message), putBack_(putBack) {}
  bool putBack() const { return putBack_; }

 private:
  bool putBack_;
};

}  // namespace san8
