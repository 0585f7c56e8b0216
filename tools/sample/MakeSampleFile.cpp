// Writes a sample svd_sys.sav: make_sample_file <path>
#include <cstdio>
#include <exception>

#include "SampleFileWriter.h"

// Exits with 2 for a wrong argument count, 1 when writing throws and 0 once the file is written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <path of the svd_sys.sav to write>\n", argv[0]);
    return 2;
  }
  try {
    san8::SampleFileWriter::Write(argv[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
