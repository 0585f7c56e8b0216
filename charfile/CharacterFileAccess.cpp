#include "CharacterFileAccess.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "FileError.h"
#include "NativeFile.h"
#include "PartialWriteError.h"
#include "RecordCodec.h"
#include "SystemReason.h"
#include "Texts.h"
#include "WinePrefixes.h"

#if defined(__GLIBC__)
#include <stdio_ext.h>
#endif
#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

namespace san8 {
namespace {

namespace fs = std::filesystem;

// Where the game installs its data file, in the order they are tried.
constexpr std::array<std::string_view, 4> kWindowsCandidates{
    "c:\\sango8\\svd_sys.sav",
    "d:\\sango8\\svd_sys.sav",
    "c:\\san8\\svd_sys.sav",
    "d:\\san8\\svd_sys.sav",
};

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
           return lower(static_cast<unsigned char>(x)) == lower(static_cast<unsigned char>(y));
         });
}

// What one folder holds, read once for every place looked up in one prefix.
struct Listing {
  bool missing = false;   // no such folder
  bool readable = false;  // `names` is what it holds
  std::vector<std::string> names;
};
using Listings = std::map<fs::path, Listing>;

const Listing& ListOnce(Listings& listings, const fs::path& folder) {
  auto [it, added] = listings.try_emplace(folder);
  if (!added) return it->second;
  if (std::optional<std::vector<std::string>> names = NativeFile::ListFolder(folder)) {
    it->second.readable = true;
    it->second.names = std::move(*names);
  } else {
    it->second.missing = errno == ENOENT || errno == ENOTDIR || errno == ELOOP;
  }
  return it->second;
}

// One step down as Wine takes it: the exact name if it is there, else the first entry of the
// folder whose name differs only in ASCII case, else the name as given (`found` false).
fs::path FindEntry(Listings& listings, const fs::path& folder, const std::string& name,
                   bool& found) {
  const Listing& listing = ListOnce(listings, folder);
  found = false;
  if (listing.missing) return folder / name;
  if (!listing.readable) {
    // A folder that may be passed through but not read: only the exact name can be seen.
    std::error_code error;
    found = fs::exists(folder / name, error);
    return folder / name;
  }
  found = true;
  const std::vector<std::string>& names = listing.names;
  if (std::find(names.begin(), names.end(), name) != names.end()) return folder / name;
  for (const std::string& entry : names) {
    if (EqualIgnoringAsciiCase(entry, name)) return folder / entry;
  }
  found = false;
  return folder / name;
}

// `found` tells whether every name on the way is there.
fs::path ResolveWinePath(Listings& listings, const fs::path& prefix, const std::string& windowsPath,
                         bool& found) {
  std::string_view rest(windowsPath);
  // Wine names its drives in lower case: dosdevices/c:, dosdevices/d:, ...
  std::string drive = "c:";
  if (rest.size() >= 2 && rest[1] == ':') {
    const auto letter = static_cast<unsigned char>(rest[0]);
    drive =
        std::string(1, static_cast<char>(letter >= 'A' && letter <= 'Z' ? letter + 32 : letter));
    drive += ':';
    rest.remove_prefix(2);
  }

  // Wine looks its drives up by exactly these names. A prefix that Wine has not finished
  // setting up may have drive_c but no dosdevices yet.
  fs::path resolved = prefix / "dosdevices" / drive;
  if (drive == "c:" && ListOnce(listings, resolved).missing) resolved = prefix / "drive_c";
  found = !ListOnce(listings, resolved).missing;
  while (!rest.empty()) {
    const std::size_t cut = rest.find_first_of("\\/");
    const std::string_view part = rest.substr(0, cut);
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    if (part.empty() || part == ".") continue;
    if (!found) {
      // Below a name that is not there nothing can be: the rest is not looked for.
      resolved /= part;
      continue;
    }
    resolved = FindEntry(listings, resolved, std::string(part), found);
  }
  return resolved;
}

// After a failed save the stream must not keep the record to write it later behind the
// player's back (on the next seek or on close). Windows' C runtime empties the buffer itself
// when a flush fails.
void DropPendingOutput(std::FILE* stream) {
#if defined(__GLIBC__)
  __fpurge(stream);
#endif
  std::clearerr(stream);
}

// `reason` is taken before the stream is touched again.
[[noreturn]] void ThrowSaveError(CharacterFile& file, TextId what, const std::string& reason) {
  DropPendingOutput(file.stream());
  throw FileError(Tr(TextId::SaveFailed, {Tr(what), PathText(file.path()), reason}));
}

bool IsSlotNumber(std::int32_t slot) { return slot >= 0 && slot < layout::kSlotCount; }

// Reads `count` bytes at `offset`, past anything the stream holds; true when all were there.
bool ReadAt(std::FILE* stream, long offset, std::uint8_t* out, std::size_t count) {
  std::fflush(stream);
  std::size_t got = 0;
  if (std::fseek(stream, offset, SEEK_SET) == 0) got = std::fread(out, 1, count, stream);
  std::clearerr(stream);
  return got == count;
}

// The stream's length, or -1.
std::int64_t LengthOf(std::FILE* stream) {
  if (std::fseek(stream, 0, SEEK_END) != 0) return -1;
  return NativeFile::Position(stream);
}

// Writes `previous` back at `offset` after a failed write, and with `length` at least 0 sets the
// file's length back to it too. True only when it is read back there (at that length) and the
// file was handed to the disk.
bool PutBack(CharacterFile& file, long offset, const std::vector<std::uint8_t>& previous,
             std::int64_t length = -1) {
  std::FILE* stream = file.stream();
  DropPendingOutput(stream);
  if (std::fseek(stream, offset, SEEK_SET) == 0) {
    std::fwrite(previous.data(), 1, previous.size(), stream);
    std::fflush(stream);
  }
  // Whatever did not get through must not reach the file later either.
  DropPendingOutput(stream);
  const bool sized =
      length < 0 || (NativeFile::Resize(stream, length) && LengthOf(stream) == length);
  const bool synced = NativeFile::SyncToDisk(stream);
  std::vector<std::uint8_t> now(previous.size());
  return ReadAt(stream, offset, now.data(), now.size()) && now == previous && sized && synced;
}

// `reason` is taken before the stream is touched again. `putBackText` and `lostText` end the
// message when the previous bytes are back, and when they may not be. `length`: as for PutBack.
[[noreturn]] void ThrowHalfWritten(CharacterFile& file, long offset,
                                   const std::vector<std::uint8_t>& previous, TextId what,
                                   const std::string& reason, TextId putBackText, TextId lostText,
                                   std::int64_t length = -1) {
  const bool putBack = PutBack(file, offset, previous, length);
  throw PartialWriteError(Tr(TextId::SaveFailed, {Tr(what), PathText(file.path()), reason}) +
                              std::string(Tr(putBack ? putBackText : lostText)),
                          putBack);
}

[[noreturn]] void ThrowHalfWritten(CharacterFile& file, std::int32_t slot,
                                   const CharacterRecord& previous, TextId what,
                                   const std::string& reason) {
  ThrowHalfWritten(file, layout::SlotOffset(slot),
                   std::vector<std::uint8_t>(previous.begin(), previous.end()), what, reason,
                   TextId::RecordPutBack, TextId::RecordLost);
}

// The file's length, measured on the stream; throws as a save does when it cannot.
std::int64_t Length(CharacterFile& file) {
  ClearLastError();
  if (std::fseek(file.stream(), 0, SEEK_END) != 0) {
    ThrowSaveError(file, TextId::CannotSeek, LastErrorReason(EIO));
  }
  const std::int64_t length = NativeFile::Position(file.stream());
  if (length < 0) ThrowSaveError(file, TextId::CannotSeek, LastErrorReason(EIO));
  return length;
}

[[noreturn]] void FailNewFile(const fs::path& path, const std::string& reason) {
  throw FileError(Tr(TextId::NewFileFailed, {PathText(path), reason}));
}

#ifndef _WIN32
fs::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) {
    return user->pw_dir;
  }
  return {};
}

fs::path DefaultWinePrefix(const fs::path& home) {
  if (const char* prefix = std::getenv("WINEPREFIX"); prefix != nullptr && *prefix != '\0') {
    return prefix;
  }
  return home / ".wine";
}
#endif

}  // namespace

fs::path ResolveWinePath(const fs::path& prefix, const std::string& windowsPath) {
  Listings listings;
  bool found = false;
  return ResolveWinePath(listings, prefix, windowsPath, found);
}

std::vector<fs::path> CandidatePaths(const fs::path& home, const fs::path& defaultPrefix) {
  std::vector<fs::path> paths;
  const std::vector<fs::path> prefixes = WinePrefixes(home, defaultPrefix);
  for (const fs::path& prefix : prefixes) {
    Listings listings;
    for (std::string_view candidate : kWindowsCandidates) {
      bool found = false;
      fs::path path = ResolveWinePath(listings, prefix, std::string(candidate), found);
      // The default prefix's four places are always tried, as before there were launchers; in
      // a launcher's prefix a place that is not there is not worth trying.
      if (found || &prefix == &prefixes.front()) paths.push_back(std::move(path));
    }
  }
  return paths;
}

std::vector<fs::path> CandidatePaths() {
#ifdef _WIN32
  std::vector<fs::path> paths;
  for (std::string_view candidate : kWindowsCandidates) paths.emplace_back(candidate);
  return paths;
#else
  const fs::path home = HomeFolder();
  return CandidatePaths(home, DefaultWinePrefix(home));
#endif
}

fs::path GameDriveFolder() {
#ifdef _WIN32
  const fs::path drive = L"C:\\";
#else
  const fs::path drive = DefaultWinePrefix(HomeFolder()) / "drive_c";
#endif
  std::error_code error;
  return fs::is_directory(drive, error) ? drive : fs::path();
}

void OpenCharacterFile(std::unique_ptr<CharacterFile>& file, FileChooser& chooser) {
  OpenCharacterFile(file, chooser, CandidatePaths());
}

void OpenCharacterFile(std::unique_ptr<CharacterFile>& file, FileChooser& chooser,
                       const std::vector<fs::path>& candidates) {
  // Closing first hands every earlier save to the file system before anything is reopened.
  file.reset();
  for (const fs::path& candidate : candidates) {
    // A CD drive without its disc would keep the player waiting, or have the system ask for it.
    if (!NativeFile::DriveReady(candidate)) continue;
    file = CharacterFile::Open(candidate);
    if (file) return;
  }
  if (const std::optional<fs::path> chosen = chooser.ChooseFile()) OpenChosenFile(file, *chosen);
}

void OpenChosenFile(std::unique_ptr<CharacterFile>& file, const fs::path& chosen) {
  file.reset();
  file = CharacterFile::Open(chosen);
}

void ScanSlots(CharacterFile& file, CharacterRecord& buffer,
               const std::function<void(std::int32_t slot)>& occupied) {
  const CharacterFile::Held held(file);
  // The slot area is read in one go, so what the callback does with the stream cannot
  // disturb the scan.
  std::vector<std::uint8_t> area(
      static_cast<std::size_t>(layout::kSlotAreaEnd - layout::kHeaderSize));
  std::FILE* stream = file.stream();
  std::size_t got = 0;
  if (std::fseek(stream, layout::kHeaderSize, SEEK_SET) == 0) {
    got = std::fread(area.data(), 1, area.size(), stream);
  }
  std::clearerr(stream);

  for (std::int32_t slot = 0; slot < layout::kSlotCount; ++slot) {
    const std::size_t start = static_cast<std::size_t>(slot) * record::kSize;
    const std::size_t whole = got > start ? std::min(got - start, record::kSize) : 0;
    std::copy_n(area.begin() + static_cast<std::ptrdiff_t>(start), whole, buffer.begin());
    std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(whole), buffer.end(), 0);
    // A slot cut off by the end of the file is never taken for a character.
    if (whole == record::kSize && !IsEmptyRecord(buffer)) occupied(slot);
  }
}

bool ReadSlot(CharacterFile& file, std::int32_t slot, CharacterRecord& buffer) {
  const CharacterFile::Held held(file);
  std::size_t got = 0;
  std::FILE* stream = file.stream();
  // A seek that lands inside the stream's read buffer would serve bytes buffered before the
  // game last wrote the file; dropping the buffer makes every read go to the file.
  std::fflush(stream);
  if (IsSlotNumber(slot) && std::fseek(stream, layout::SlotOffset(slot), SEEK_SET) == 0) {
    got = std::fread(buffer.data(), 1, buffer.size(), stream);
  }
  std::clearerr(stream);
  std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(got), buffer.end(), 0);
  return got == buffer.size();
}

void WriteSlot(CharacterFile& file, std::int32_t slot, const CharacterRecord& buffer) {
  if (!IsSlotNumber(slot)) {
    throw FileError(
        Tr(TextId::SlotOutOfRange,
           {std::to_string(slot), std::to_string(layout::kSlotCount - 1), PathText(file.path())}));
  }
  const CharacterFile::Held held(file);
  std::FILE* stream = file.stream();

  // A save never lengthens the file: the slot must already lie wholly inside it.
  const std::int64_t length = Length(file);
  const long offset = layout::SlotOffset(slot);
  if (offset + layout::kSlotSize > length) {
    throw FileError(
        Tr(TextId::FileTooShortForSlot, {PathText(file.path()), std::to_string(length)}));
  }

  // The slot's bytes before the write: what a write that fails half-way puts back.
  CharacterRecord previous{};
  if (!ReadSlot(file, slot, previous)) {
    throw FileError(Tr(TextId::SaveUnreadable, {PathText(file.path())}));
  }

  ClearLastError();
  if (std::fseek(stream, offset, SEEK_SET) != 0) {
    ThrowSaveError(file, TextId::CannotSeek, LastErrorReason(EIO));
  }
  // From here bytes may reach the file: a disk that fills up (copy-on-write file systems need
  // new blocks even to overwrite) or a file size limit can cut the record short.
  ClearLastError();
  if (std::fwrite(buffer.data(), 1, buffer.size(), stream) != buffer.size()) {
    ThrowHalfWritten(file, slot, previous, TextId::CannotWrite, LastErrorReason(EIO));
  }
  // Flushed and handed to the disk now, so a save survives the program being killed or the
  // power going, and a failure shows here.
  ClearLastError();
  if (std::fflush(stream) != 0) {
    ThrowHalfWritten(file, slot, previous, TextId::CannotWrite, LastErrorReason(EIO));
  }
  ClearLastError();
  if (!NativeFile::SyncToDisk(stream)) {
    ThrowHalfWritten(file, slot, previous, TextId::CannotWriteDisk, LastErrorReason(EIO));
  }
}

std::vector<std::uint8_t> ReadWhole(CharacterFile& file) {
  const CharacterFile::Held held(file);
  const std::int64_t length = Length(file);
  if (length > kLargestWhole) {
    throw FileError(Tr(TextId::FileTooLong, {PathText(file.path()), std::to_string(length)}));
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
  ClearLastError();
  if (!ReadAt(file.stream(), 0, bytes.data(), bytes.size())) {
    throw FileError(Tr(TextId::FileUnreadable, {PathText(file.path()), LastErrorReason(EIO)}));
  }
  return bytes;
}

namespace {

// Writes `bytes` over the held file from its start and cuts it to their length when it was
// `length` long, flushed and synced; `halfWritten` throws for a failure after bytes may have
// reached the file.
template <class HalfWritten>
void WriteOver(CharacterFile& file, const std::vector<std::uint8_t>& bytes, std::int64_t length,
               const HalfWritten& halfWritten) {
  std::FILE* stream = file.stream();
  ClearLastError();
  if (std::fseek(stream, 0, SEEK_SET) != 0) {
    ThrowSaveError(file, TextId::CannotSeek, LastErrorReason(EIO));
  }
  // From here bytes may reach the file; a longer file is lengthened by the write itself.
  ClearLastError();
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size()) {
    halfWritten(TextId::CannotWrite);
  }
  ClearLastError();
  if (std::fflush(stream) != 0) halfWritten(TextId::CannotWrite);
  ClearLastError();
  if (static_cast<std::int64_t>(bytes.size()) < length &&
      !NativeFile::Resize(stream, static_cast<std::int64_t>(bytes.size()))) {
    halfWritten(TextId::CannotResize);
  }
  ClearLastError();
  if (!NativeFile::SyncToDisk(stream)) halfWritten(TextId::CannotWriteDisk);
}

}  // namespace

bool WriteWhole(CharacterFile& file, const std::vector<std::uint8_t>& bytes,
                const std::vector<std::uint8_t>& expected) {
  const CharacterFile::Held held(file);
  const std::vector<std::uint8_t> previous = ReadWhole(file);
  if (previous != expected) return false;
  const auto length = static_cast<std::int64_t>(previous.size());
  WriteOver(file, bytes, length, [&](TextId what) {
    ThrowHalfWritten(file, 0, previous, what, LastErrorReason(EIO), TextId::FilePutBack,
                     TextId::FileLost, length);
  });
  return true;
}

std::int64_t LengthOf(CharacterFile& file) {
  const CharacterFile::Held held(file);
  return Length(file);
}

bool HoldsSameBytesAs(CharacterFile& file, const fs::path& other) {
  const CharacterFile::Held held(file);
  std::FILE* in = NativeFile::OpenRegularForReading(other);
  if (in == nullptr) return false;
  std::FILE* stream = file.stream();
  bool same = std::fseek(stream, 0, SEEK_SET) == 0;
  std::vector<char> mine(64 * 1024);
  std::vector<char> theirs(mine.size());
  while (same) {
    const std::size_t gotMine = std::fread(mine.data(), 1, mine.size(), stream);
    const std::size_t gotTheirs = std::fread(theirs.data(), 1, theirs.size(), in);
    same = gotMine == gotTheirs && !std::ferror(stream) && !std::ferror(in) &&
           std::equal(mine.begin(), mine.begin() + static_cast<std::ptrdiff_t>(gotMine),
                      theirs.begin());
    if (gotMine < mine.size()) break;
  }
  std::clearerr(stream);
  std::fclose(in);
  return same;
}

bool WriteWholeOver(CharacterFile& file, const std::vector<std::uint8_t>& bytes,
                    const fs::path& kept) {
  const CharacterFile::Held held(file);
  if (!HoldsSameBytesAs(file, kept)) return false;
  WriteOver(file, bytes, Length(file), [&](TextId what) {
    throw PartialWriteError(
        Tr(TextId::SaveFailed, {Tr(what), PathText(file.path()), LastErrorReason(EIO)}) +
            std::string(Tr(TextId::FileLost)),
        false);
  });
  return true;
}

void WriteNewFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  const auto fail = [&](const std::string& reason) { FailNewFile(path, reason); };
  ClearLastError();
  std::FILE* out = NativeFile::CreateNew(path);
  if (out == nullptr) {
    std::error_code ec;
    // Something stands at the name now: the game may have made the file meanwhile.
    if (fs::exists(fs::symlink_status(path, ec))) fail(std::string(Tr(TextId::NameOccupied)));
    fail(LastErrorReason(EIO));
  }
  ClearLastError();
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() &&
            std::fflush(out) == 0 && NativeFile::SyncToDisk(out);
  std::string reason = ok ? std::string() : LastErrorReason(EIO);
  ClearLastError();
  if (std::fclose(out) != 0 && ok) {
    ok = false;
    reason = LastErrorReason(EIO);
  }
  if (!ok) {
    NativeFile::RemoveName(path);
    fail(Tr(TextId::NoHalfFileLeft, {reason}));
  }
  // The new name lives in the folder: without it on the disk a power cut could lose the file.
  const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  ClearLastError();
  if (!NativeFile::SyncFolder(folder)) {
    fail(Tr(TextId::NewFileNotOnDisk, {LastErrorReason(EIO)}));
  }
}

}  // namespace san8
