#pragma once

#include <functional>
#include <streambuf>
#include <string>
#include <string_view>

namespace san8 {

// Takes the program's UTF-8 and hands it on as UTF-16, whole characters only: what a Windows
// console takes whatever its code page (WriteConsoleW), where UTF-8 bytes come out garbled or
// are reported as a short write. A character cut between two writes waits for its rest; a byte
// that is no UTF-8 becomes U+FFFD. A sink that fails makes the stream fail.
class Utf16StreamBuffer : public std::streambuf {
 public:
  // Writes all of the text it is given; false when it cannot.
  using Sink = std::function<bool(std::u16string_view)>;

  explicit Utf16StreamBuffer(Sink sink);
  ~Utf16StreamBuffer() override;

 protected:
  int_type overflow(int_type ch) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  // Hands on every whole character; with `final`, a cut-off one too, as U+FFFD.
  bool Deliver(bool final);

  Sink sink_;
  std::string pending_;
};

}  // namespace san8
