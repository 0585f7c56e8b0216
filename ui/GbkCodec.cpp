#include "GbkCodec.h"

#include <iconv.h>

namespace san8 {

namespace {

constexpr char16_t kReplacement = u'\uFFFD';

// One conversion descriptor, closed on every path out.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

}  // namespace

QString GbkCodec::Decode(const std::string& gbk) {
  Iconv cd("UTF-8", "GBK");
  if (!cd.ok()) return QString::fromLatin1(gbk.data(), static_cast<qsizetype>(gbk.size()));

  QString text;
  std::string in = gbk;
  char* inPtr = in.data();
  size_t inLeft = in.size();
  // A GBK character never takes more than three bytes of UTF-8.
  std::string out(in.size() * 3 + 4, '\0');
  while (inLeft > 0) {
    char* outPtr = out.data();
    size_t outLeft = out.size();
    const size_t done = iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft);
    text += QString::fromUtf8(out.data(), static_cast<qsizetype>(out.size() - outLeft));
    if (done != static_cast<size_t>(-1)) break;
    // EILSEQ, or EINVAL for a lead byte that stands last: show one mark, go on after it.
    text += QChar(kReplacement);
    ++inPtr;
    --inLeft;
    iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
  }
  return text;
}

std::optional<std::string> GbkCodec::Encode(const QString& text) {
  Iconv cd("GBK", "UTF-8");
  if (!cd.ok()) return std::nullopt;

  std::string in = text.toStdString();
  char* inPtr = in.data();
  size_t inLeft = in.size();
  std::string out(in.size() * 2 + 4, '\0');
  char* outPtr = out.data();
  size_t outLeft = out.size();
  if (iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
    return std::nullopt;
  }
  out.resize(out.size() - outLeft);
  return out;
}

std::optional<int> GbkCodec::ByteCount(const QString& text) {
  std::optional<std::string> bytes = Encode(text);
  if (!bytes) return std::nullopt;
  return static_cast<int>(bytes->size());
}

}  // namespace san8
