/*
 * Gives a test a folder that lives as long as the object, and reads and writes whole files as
 * bytes.
 */
#include "ScratchFolder.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>

namespace san8::test {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = fs::temp_directory_path() / ("san8-editor-" + std::to_string(random()));
    // True only when this call made the folder. A folder already there gives false and another
    // number is tried, so the destructor never removes one that it did not make.
    if (fs::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("no scratch folder could be made");
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // With an error code, a file that cannot be removed throws nothing, which in a destructor would
  // end the program.
  fs::remove_all(path_, ignored);
}

std::vector<unsigned char> ScratchFolder::ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

void ScratchFolder::WriteBytes(const fs::path& file, const std::vector<unsigned char>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace san8::test
