#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

// A file in /tmp that lives as long as the fuzzing process; rewritten for every input.
class FuzzTempFile {
 public:
  explicit FuzzTempFile(const char* tag) {
    path_ = std::filesystem::temp_directory_path() /
            ("san8-fuzz-" + std::string(tag) + "-" + std::to_string(getpid()));
  }
  ~FuzzTempFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }

  const std::filesystem::path& Write(const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    if (f == nullptr) throw std::runtime_error("cannot write " + path_.string());
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
    return path_;
  }

 private:
  std::filesystem::path path_;
};
