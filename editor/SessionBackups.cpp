#include "SessionBackups.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>
#include <utility>

#include "FileBackup.h"
#include "FileError.h"
#include "NativeFile.h"
#include "SystemReason.h"
#include "Texts.h"

namespace san8 {

namespace fs = std::filesystem;

namespace {

// What follows the year: "-MM-DD_HHMMSS".
constexpr std::size_t kAfterYear = 13;
// A year has four digits or more; more than nine no clock gives.
constexpr std::size_t kYearDigitsMost = 9;
constexpr std::u8string_view kCopyEnding = u8".bak";
constexpr std::size_t kSequenceDigits = 6;

std::u8string U8(const std::string& text) { return std::u8string(text.begin(), text.end()); }

// "YYYY-MM-DD_HHMMSS", from whatever the clock gives: a field out of its range is held to it, so
// the name always reads back.
std::u8string Stamp(const std::tm& time) {
  const auto held = [](long long value, long long low, long long high) {
    return std::clamp(value, low, high);
  };
  char text[80];
  std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld_%02lld%02lld%02lld",
                held(static_cast<long long>(time.tm_year) + 1900, 0, 999999999),
                held(time.tm_mon + 1, 1, 12), held(time.tm_mday, 1, 31), held(time.tm_hour, 0, 23),
                held(time.tm_min, 0, 59), held(time.tm_sec, 0, 60));
  return U8(text);
}

bool IsDigit(char8_t c) { return c >= u8'0' && c <= u8'9'; }

// The length of the stamp `text` starts with, or 0 when it starts with none.
std::size_t StampLength(std::u8string_view text) {
  std::size_t year = 0;
  while (year < text.size() && IsDigit(text[year])) ++year;
  if (year < 4 || year > kYearDigitsMost || text.size() < year + kAfterYear) return 0;
  const std::u8string_view rest = text.substr(year, kAfterYear);
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const char8_t c = rest[i];
    const bool digitPlace = i != 0 && i != 3 && i != 6;
    if (digitPlace ? !IsDigit(c) : c != (i == 6 ? u8'_' : u8'-')) return 0;
  }
  return year + kAfterYear;
}

// What follows the stamp for the `number`th copy in one second, in the names of older versions:
// nothing for the first.
std::u8string NumberSuffix(int number) {
  if (number < 2) return {};
  return U8((number < 10 ? "_0" : "_") + std::to_string(number));
}

// The number after `digits` (at least six digits, or empty for none yet). Kept as text, so it
// never runs out.
std::u8string NextSequence(std::u8string digits) {
  if (digits.empty()) return std::u8string(kSequenceDigits - 1, u8'0') + u8"1";
  std::size_t i = digits.size();
  while (i > 0 && digits[i - 1] == u8'9') digits[--i] = u8'0';
  if (i == 0) {
    digits.insert(digits.begin(), u8'1');
  } else {
    ++digits[i - 1];
  }
  return digits;
}

fs::path CopyName(const std::u8string& fileName, const std::u8string& stamp,
                  const std::u8string& sequence) {
  return fs::path(fileName + u8"." + stamp + u8"." + sequence + std::u8string(kCopyEnding));
}

struct OurCopy {
  // Empty for the names of older versions, which came before every numbered copy.
  std::u8string sequence;
  std::u8string stamp;
  int number;
  fs::path path;
};

// Numbers as this program writes them: six digits, or more without a leading zero; never 0.
bool IsSequence(std::u8string_view digits) {
  if (digits.size() < kSequenceDigits || !std::all_of(digits.begin(), digits.end(), IsDigit)) {
    return false;
  }
  if (digits.size() > kSequenceDigits && digits[0] == u8'0') return false;
  return digits.find_first_not_of(u8'0') != std::u8string_view::npos;
}

// The place of a name this program gives to copies of `fileName`, if it is one. Two shapes:
// "<stamp>.<sequence>" now, "<stamp>[_NN]" as older versions named them.
std::optional<OurCopy> ParseCopyName(const std::u8string& name, const std::u8string& fileName) {
  const std::u8string head = fileName + u8".";
  if (name.size() < head.size() + kCopyEnding.size()) return std::nullopt;
  // Matched as the system matches names: on Windows "SVD_SYS.SAV" is the same file as
  // "svd_sys.sav", and its copies are one series whichever way it was named.
  const std::u8string_view whole(name);
  if (!NativeFile::SameName(whole.substr(0, head.size()), head)) return std::nullopt;
  if (!NativeFile::SameName(whole.substr(name.size() - kCopyEnding.size()), kCopyEnding)) {
    return std::nullopt;
  }
  std::u8string_view middle(name);
  middle = middle.substr(head.size(), middle.size() - head.size() - kCopyEnding.size());
  const std::size_t stampLength = StampLength(middle);
  if (stampLength == 0) return std::nullopt;
  const std::u8string_view rest = middle.substr(stampLength);
  OurCopy copy{{}, std::u8string(middle.substr(0, stampLength)), 1, {}};
  if (rest.empty()) return copy;
  if (rest[0] == u8'.') {
    if (!IsSequence(rest.substr(1))) return std::nullopt;
    copy.sequence = rest.substr(1);
    return copy;
  }
  if (rest[0] != u8'_' || rest.size() > 7) return std::nullopt;
  int number = 0;
  for (char8_t c : rest.substr(1)) {
    if (!IsDigit(c)) return std::nullopt;
    number = number * 10 + (c - u8'0');
  }
  // Only the names older versions wrote: "_02", "_10", never "_1" or "_002".
  if (rest != NumberSuffix(number)) return std::nullopt;
  copy.number = number;
  return copy;
}

// Digits compared as the numbers they are.
auto AsNumber(const std::u8string& digits) { return std::make_tuple(digits.size(), digits); }

bool MadeBefore(const OurCopy& a, const OurCopy& b) {
  return std::make_tuple(AsNumber(a.sequence), AsNumber(a.stamp), a.number) <
         std::make_tuple(AsNumber(b.sequence), AsNumber(b.stamp), b.number);
}

// Why the folder's name cannot serve as the copies' folder: what stands there instead of a
// folder. Empty when it is a folder or nothing is there.
std::string FolderProblem(const fs::path& folder) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(folder, ec);
  if (!fs::exists(status) || fs::is_directory(status)) return {};
  std::string why = FileBackup::NameTakenReason(folder);
  if (fs::is_symlink(status)) {
    why += Tr(TextId::BackupFolderLinked);
  }
  return why;
}

struct Listing {
  std::vector<OurCopy> copies;
  // Why the folder cannot be used (its name taken, or it cannot be read); empty when it can.
  std::string problem;
};

// Every plain file in the folder named as our copies of `real` are, in the order they were
// made: by sequence, the names of older versions (by their time) before all numbered ones. A
// link is not followed, so it never counts, and neither does a second name of the file itself.
Listing OurCopies(const fs::path& real) {
  Listing listing;
  const fs::path folder = SessionBackups::Folder(real);
  listing.problem = FolderProblem(folder);
  std::error_code ec;
  if (!listing.problem.empty() || !fs::exists(fs::symlink_status(folder, ec))) return listing;

  const std::u8string fileName = real.filename().u8string();
  fs::directory_iterator it(folder, ec);
  for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (!it->is_regular_file(kind) || it->is_symlink(kind)) continue;
    if (auto parsed = ParseCopyName(it->path().filename().u8string(), fileName)) {
      if (NativeFile::SameFile(it->path(), real)) continue;
      parsed->path = it->path();
      listing.copies.push_back(std::move(*parsed));
    }
  }
  // What cannot be listed cannot be numbered after or pruned: guessing would reuse a number.
  if (ec && ec != std::errc::no_such_file_or_directory) {
    listing.copies.clear();
    listing.problem = Tr(TextId::BackupFolderUnreadable, {SystemReason(ec.value())});
  }
  std::sort(listing.copies.begin(), listing.copies.end(), MadeBefore);
  return listing;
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
  fs::path folder = FileBackup::RealFile(file);
  folder += ".backups";
  return folder;
}

std::vector<fs::path> SessionBackups::Copies(const fs::path& file) {
  Listing listing = OurCopies(FileBackup::RealFile(file));
  if (!listing.problem.empty()) {
    throw FileError(Tr(TextId::BackupFolderUnusable, {PathText(Folder(file)), listing.problem}));
  }
  std::vector<fs::path> paths;
  for (OurCopy& copy : listing.copies) paths.push_back(std::move(copy.path));
  return paths;
}

std::optional<std::tm> SessionBackups::MadeAt(const fs::path& file, const fs::path& copy) {
  const auto parsed =
      ParseCopyName(copy.filename().u8string(), FileBackup::RealFile(file).filename().u8string());
  if (!parsed) return std::nullopt;
  const std::string stamp(parsed->stamp.begin(), parsed->stamp.end());
  const std::size_t year = stamp.size() - kAfterYear;
  const auto field = [&](std::size_t at) { return std::stoi(stamp.substr(year + at, 2)); };
  std::tm made{};
  made.tm_year = std::stoi(stamp.substr(0, year)) - 1900;
  made.tm_mon = field(1) - 1;
  made.tm_mday = field(4);
  made.tm_hour = field(7);
  made.tm_min = field(9);
  made.tm_sec = field(11);
  made.tm_isdst = -1;
  return made;
}

std::optional<fs::path> SessionBackups::Make(const fs::path& file, const Clock& clock,
                                             const fs::path& keep) {
  const fs::path real = FileBackup::RealFile(file);
  const fs::path folder = Folder(real);
  const std::u8string fileName = real.filename().u8string();
  const std::u8string stamp = Stamp(clock.LocalNow());

  const Listing listing = OurCopies(real);
  if (!listing.problem.empty()) {
    // A name taken is named with the copy that would have been made there.
    if (!FolderProblem(folder).empty()) {
      FileBackup::Fail(folder / CopyName(fileName, stamp, NextSequence({})), listing.problem);
    }
    throw FileError(Tr(TextId::BackupFolderNoNumber, {PathText(folder), listing.problem}));
  }
  const std::vector<OurCopy>& copies = listing.copies;
  std::u8string most;
  for (const OurCopy& c : copies) {
    if (!c.sequence.empty() && AsNumber(c.sequence) > AsNumber(most)) most = c.sequence;
  }
  const std::u8string sequence = NextSequence(most);
  // Compared with the copy made last, whatever the clock said then or says now.
  if (!copies.empty() && SameBytes(copies.back().path, real)) return std::nullopt;

  std::error_code ec;
  const bool made = fs::create_directory(folder, ec);
  // The next number nobody uses; nothing is overwritten.
  fs::path copy;
  for (std::u8string next = sequence;; next = NextSequence(next)) {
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
  FileBackup::WriteCopy(real, copy);

  // Only what this program wrote goes: our names, and the size of a copy of this file. The copy
  // just made is never among them, nor the copy a restore reads; the latter still counts.
  std::error_code sizeError;
  const auto size = fs::file_size(copy, sizeError);
  std::vector<fs::path> ours;
  std::size_t kept = 1;
  for (const OurCopy& c : OurCopies(real).copies) {
    std::error_code otherError;
    if (c.path == copy || sizeError || fs::file_size(c.path, otherError) != size || otherError) {
      continue;
    }
    if (!keep.empty() && NativeFile::SameFile(c.path, keep)) {
      ++kept;
    } else {
      ours.push_back(c.path);
    }
  }
  // A copy that cannot go even after waiting for a lock on it stays, to go another time.
  for (std::size_t i = 0; i + kKept < ours.size() + kept; ++i) NativeFile::RemoveName(ours[i]);
  return copy;
}

}  // namespace san8
