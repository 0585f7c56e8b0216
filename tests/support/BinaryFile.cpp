/*
 * Carries whole files between disk and memory in binary mode, so Windows translates no line ends,
 * and turns a stream failure into an exception that names the path.
 */
#include "BinaryFile.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace san8::test {

std::vector<std::uint8_t> BinaryFile::Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  // Stream buffer iterators skip no blanks; an empty file gives an empty vector.
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void BinaryFile::Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  Write(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void BinaryFile::Write(const std::filesystem::path& file, std::string_view bytes) {
  // Truncating drops the old tail when the new bytes are fewer.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes, so a full disk shows here too.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace san8::test
