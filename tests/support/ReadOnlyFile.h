#pragma once

#include <filesystem>

namespace san8::test {

// Makes a file read-only for this very process while the object lives: by its permissions, and
// where those do not bind (root) by the file system's immutable flag. Holds() tells whether the
// file really cannot be opened for writing now; a test skips when it cannot be made so.
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(std::filesystem::path file);
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  bool Holds() const;

 private:
  std::filesystem::path file_;
  std::filesystem::perms perms_;
  bool immutable_ = false;
};

}  // namespace san8::test
