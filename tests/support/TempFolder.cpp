/*
 * Creates a uniquely named folder, fills and lists it for tests, and deletes it on destruction.
 * The constructor has one form for Windows and one for other systems, and both leave the new path
 * in path_, which the Write overloads build on. Failures throw while a test is working but are
 * swallowed during cleanup.
 */
#include "TempFolder.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

#include "BinaryFile.h"

namespace san8::test {

#ifdef _WIN32

// Windows has no mkdtemp: a random name, taken only if no folder stands there yet.
TempFolder::TempFolder() {
  static std::mt19937_64 random{std::random_device{}()};
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[32];
    // Masking to 48 bits gives at most 12 hex digits, so the name is 10 + 12 characters plus the
    // terminator, 23 of the 32 bytes.
    std::snprintf(name, sizeof name, "san8-test-%012llx",
                  static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
    // False means the name is already taken, and the next attempt draws another; other failures
    // throw at once.
    if (std::filesystem::create_directory(base / name)) {
      path_ = base / name;
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary folder");
}

#else

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "san8-test-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so pattern holds the real name afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

#endif

TempFolder::~TempFolder() {
  std::error_code ignored;
  // A test may have taken the folder's write permission away to make a write fail, or made a
  // file read-only, which Windows then refuses to delete.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  for (std::filesystem::recursive_directory_iterator it(path_, ignored), end; !ignored && it != end;
       it.increment(ignored)) {
    std::error_code each;
    // Changing permissions follows a symbolic link, so without this test a link could alter a file
    // outside the folder.
    if (!it->is_symlink(each)) {
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::add, each);
    }
  }
  ignored.clear();
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempFolder::Write(const std::filesystem::path& relative,
                                        const std::vector<std::uint8_t>& bytes) const {
  // Joining with an absolute path would discard path_, so the argument has to be relative to stay
  // inside the folder.
  const std::filesystem::path file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  BinaryFile::Write(file, bytes);
  return file;
}

std::filesystem::path TempFolder::Write(const std::filesystem::path& relative,
                                        std::string_view bytes) const {
  const std::filesystem::path file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  BinaryFile::Write(file, bytes);
  return file;
}

std::vector<std::string> TempFolder::NamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no specified order; sorting lets tests compare the result with a fixed
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace san8::test
