#include "SessionBackups.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <string>
#include <system_error>
#include <tuple>
#include <utility>

#include "FileBackup.h"
#include "NativeFile.h"
#include "SystemReason.h"

namespace san8 {

namespace fs = std::filesystem;

namespace {

// "YYYY-MM-DD_HHMMSS"
constexpr std::size_t kStampLength = 17;
constexpr std::u8string_view kCopyEnding = u8".bak";

std::u8string Stamp(const std::tm& time) {
  char text[80];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d_%02d%02d%02d", time.tm_year + 1900,
                time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
  const std::string stamp(text);
  return std::u8string(stamp.begin(), stamp.end());
}

bool IsStamp(std::u8string_view text) {
  if (text.size() != kStampLength) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char8_t c = text[i];
    const bool digitPlace = i != 4 && i != 7 && i != 10;
    if (digitPlace ? (c < u8'0' || c > u8'9') : c != (i == 10 ? u8'_' : u8'-')) return false;
  }
  return true;
}

// What follows the stamp for the `number`th copy in one second, in the names of older versions:
// nothing for the first.
std::u8string NumberSuffix(int number) {
  if (number < 2) return {};
  const std::string suffix = (number < 10 ? "_0" : "_") + std::to_string(number);
  return std::u8string(suffix.begin(), suffix.end());
}

// The place in the order copies were made, at least six digits.
std::u8string SequenceText(std::uint64_t sequence) {
  char text[32];
  std::snprintf(text, sizeof text, "%06llu", static_cast<unsigned long long>(sequence));
  const std::string digits(text);
  return std::u8string(digits.begin(), digits.end());
}

fs::path CopyName(const std::u8string& fileName, const std::u8string& stamp,
                  std::uint64_t sequence) {
  return fs::path(fileName + u8"." + stamp + u8"." + SequenceText(sequence) +
                  std::u8string(kCopyEnding));
}

struct OurCopy {
  // 0 for the names of older versions, which came before every numbered copy.
  std::uint64_t sequence;
  std::u8string stamp;
  int number;
  fs::path path;
};

std::optional<std::uint64_t> ParseSequence(std::u8string_view digits) {
  if (digits.size() < 6 || digits.size() > 18) return std::nullopt;
  std::uint64_t sequence = 0;
  for (char8_t c : digits) {
    if (c < u8'0' || c > u8'9') return std::nullopt;
    sequence = sequence * 10 + static_cast<std::uint64_t>(c - u8'0');
  }
  // Only the names this program writes: "000042", never "0000042".
  if (sequence == 0 || SequenceText(sequence) != digits) return std::nullopt;
  return sequence;
}

// The place of a name this program gives to copies of `fileName`, if it is one. Two shapes:
// "<stamp>.<sequence>" now, "<stamp>[_NN]" as older versions named them.
std::optional<OurCopy> ParseCopyName(const std::u8string& name, const std::u8string& fileName) {
  const std::u8string head = fileName + u8".";
  if (name.size() < head.size() + kStampLength + kCopyEnding.size()) return std::nullopt;
  if (name.compare(0, head.size(), head) != 0) return std::nullopt;
  if (!name.ends_with(kCopyEnding)) return std::nullopt;
  std::u8string_view middle(name);
  middle = middle.substr(head.size(), middle.size() - head.size() - kCopyEnding.size());
  const std::u8string_view stamp = middle.substr(0, kStampLength);
  if (!IsStamp(stamp)) return std::nullopt;
  const std::u8string_view rest = middle.substr(kStampLength);
  OurCopy copy{0, std::u8string(stamp), 1, {}};
  if (rest.empty()) return copy;
  if (rest[0] == u8'.') {
    const auto sequence = ParseSequence(rest.substr(1));
    if (!sequence) return std::nullopt;
    copy.sequence = *sequence;
    return copy;
  }
  if (rest[0] != u8'_' || rest.size() > 7) return std::nullopt;
  int number = 0;
  for (char8_t c : rest.substr(1)) {
    if (c < u8'0' || c > u8'9') return std::nullopt;
    number = number * 10 + (c - u8'0');
  }
  // Only the names older versions wrote: "_02", "_10", never "_1" or "_002".
  if (rest != NumberSuffix(number)) return std::nullopt;
  copy.number = number;
  return copy;
}

// Every plain file in the folder named as our copies are, in the order they were made: by
// sequence, the names of older versions (by their time) before all numbered ones. A link is not
// followed, so it never counts.
std::vector<OurCopy> OurCopies(const fs::path& file) {
  std::vector<OurCopy> copies;
  const std::u8string fileName = file.filename().u8string();
  std::error_code ec;
  for (fs::directory_iterator it(SessionBackups::Folder(file), ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code kind;
    if (!it->is_regular_file(kind) || it->is_symlink(kind)) continue;
    if (auto parsed = ParseCopyName(it->path().filename().u8string(), fileName)) {
      parsed->path = it->path();
      copies.push_back(std::move(*parsed));
    }
  }
  std::sort(copies.begin(), copies.end(), [](const OurCopy& a, const OurCopy& b) {
    return std::tie(a.sequence, a.stamp, a.number) < std::tie(b.sequence, b.stamp, b.number);
  });
  return copies;
}

// Whether two files hold the same bytes; false when either cannot be read whole.
bool SameBytes(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  const auto sizeA = fs::file_size(a, ec);
  if (ec) return false;
  const auto sizeB = fs::file_size(b, ec);
  if (ec || sizeA != sizeB) return false;
  std::FILE* inA = NativeFile::OpenRegularForReading(a);
  std::FILE* inB = inA ? NativeFile::OpenRegularForReading(b) : nullptr;
  bool same = inA != nullptr && inB != nullptr;
  std::vector<char> bufA(64 * 1024);
  std::vector<char> bufB(bufA.size());
  while (same) {
    const std::size_t gotA = std::fread(bufA.data(), 1, bufA.size(), inA);
    const std::size_t gotB = std::fread(bufB.data(), 1, bufB.size(), inB);
    if (gotA != gotB || std::ferror(inA) || std::ferror(inB) ||
        !std::equal(bufA.begin(), bufA.begin() + static_cast<std::ptrdiff_t>(gotA), bufB.begin())) {
      same = false;
    }
    if (gotA < bufA.size()) break;
  }
  if (inA) std::fclose(inA);
  if (inB) std::fclose(inB);
  return same;
}

}  // namespace

fs::path SessionBackups::Folder(const fs::path& file) {
  fs::path folder = file;
  folder += ".backups";
  return folder;
}

std::vector<fs::path> SessionBackups::Copies(const fs::path& file) {
  std::vector<fs::path> paths;
  for (OurCopy& copy : OurCopies(file)) paths.push_back(std::move(copy.path));
  return paths;
}

std::optional<std::tm> SessionBackups::MadeAt(const fs::path& file, const fs::path& copy) {
  const auto parsed = ParseCopyName(copy.filename().u8string(), file.filename().u8string());
  if (!parsed) return std::nullopt;
  const std::string stamp(parsed->stamp.begin(), parsed->stamp.end());
  std::tm made{};
  made.tm_year = std::stoi(stamp.substr(0, 4)) - 1900;
  made.tm_mon = std::stoi(stamp.substr(5, 2)) - 1;
  made.tm_mday = std::stoi(stamp.substr(8, 2));
  made.tm_hour = std::stoi(stamp.substr(11, 2));
  made.tm_min = std::stoi(stamp.substr(13, 2));
  made.tm_sec = std::stoi(stamp.substr(15, 2));
  made.tm_isdst = -1;
  return made;
}

std::optional<fs::path> SessionBackups::Make(const fs::path& file, const Clock& clock) {
  const fs::path folder = Folder(file);
  const std::u8string fileName = file.filename().u8string();
  const std::u8string stamp = Stamp(clock.LocalNow());

  std::vector<OurCopy> copies = OurCopies(file);
  const std::uint64_t sequence = std::accumulate(copies.begin(), copies.end(), std::uint64_t{0},
                                                 [](std::uint64_t most, const OurCopy& c) {
                                                   return std::max(most, c.sequence);
                                                 }) +
                                 1;
  std::error_code ec;
  if (fs::exists(fs::symlink_status(folder, ec)) && !fs::is_directory(fs::status(folder, ec))) {
    FileBackup::Fail(folder / CopyName(fileName, stamp, sequence),
                     FileBackup::NameTakenReason(folder));
  }
  // Compared with the copy made last, whatever the clock said then or says now.
  if (!copies.empty() && SameBytes(copies.back().path, file)) return std::nullopt;

  const bool made = fs::create_directory(folder, ec);
  // The next number nobody uses; nothing is overwritten.
  fs::path copy;
  for (std::uint64_t next = sequence;; ++next) {
    copy = folder / CopyName(fileName, stamp, next);
    // A folder that cannot be looked into fails the copy below, with its reason.
    std::error_code status;
    if (!fs::exists(fs::symlink_status(copy, status)) || status) break;
  }
  if (ec) FileBackup::Fail(copy, SystemReason(ec.value()));
  ClearLastError();
  if (made && !NativeFile::SyncFolder(FileBackup::FolderOf(folder))) {
    FileBackup::Fail(copy, LastErrorReason(EIO));
  }
  FileBackup::WriteCopy(file, copy);

  // Only what this program wrote goes: our names, and the size of a copy of this file. The copy
  // just made is never among them.
  std::error_code sizeError;
  const auto size = fs::file_size(copy, sizeError);
  std::vector<fs::path> ours;
  for (const OurCopy& c : OurCopies(file)) {
    std::error_code otherError;
    if (c.path != copy && !sizeError && fs::file_size(c.path, otherError) == size && !otherError) {
      ours.push_back(c.path);
    }
  }
  for (std::size_t i = 0; i + kKept < ours.size() + 1; ++i) {
    std::error_code ignored;
    fs::remove(ours[i], ignored);
  }
  return copy;
}

}  // namespace san8
