/*
 * Keeps the chosen language in a small text file. Read loads a file of up to kMaxBytes and leaves
 * its meaning to Parse; Write puts the line from TextFor into a temporary file and moves that over
 * the real one. Without a settings folder both give up at once. RememberedLanguage and
 * RememberLanguage do the same for the current user, looking the folder up at each call.
 */
#include "LanguageSetting.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <system_error>
#include <utility>

#include "NativeFile.h"
#include "UserSystem.h"

namespace san8 {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFileName = "settings";
constexpr std::string_view kLanguageKey = "language=";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// A name no other writer uses at the same time: two windows of one user may save at once.
fs::path TemporaryName(const fs::path& file) {
  // The counter tells apart calls within one process, even in the same clock tick; the time makes
  // a clash between processes unlikely.
  static std::atomic<unsigned> count{0};
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return file.parent_path() /
         (file.filename().string() + ".new-" + std::to_string(now) + "-" + std::to_string(count++));
}

}  // namespace

// An empty folder gives an empty file path, which Read and Write take as having no place for
// settings.
LanguageSetting::LanguageSetting(fs::path folder)
    : folder_(std::move(folder)), file_(folder_.empty() ? fs::path() : folder_ / kFileName) {}

LanguageSetting LanguageSetting::ForUser() { return LanguageSetting(UserSystem::SettingsFolder()); }

std::string LanguageSetting::TextFor(Language language) {
  return std::string(kLanguageKey) + (language == Language::Traditional ? "zh_TW" : "zh_CN") + "\n";
}

// The last language line wins, but one bad value discards the earlier ones too: "language=zh_TW"
// followed by a line "language=?" gives nothing.
std::optional<Language> LanguageSetting::Parse(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::optional<Language> found;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trimmed(text.substr(0, end));
    // The last line may lack its line break; the text is then used up and the loop ends.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line.front() == '#') continue;
    if (!line.starts_with(kLanguageKey)) continue;  // a key of a later version
    const std::optional<Language> named = LanguageNamed(Trimmed(line.substr(kLanguageKey.size())));
    // A value that names no language garbles the file: nothing is remembered.
    if (!named) return std::nullopt;
    found = named;
  }
  return found;
}

std::optional<Language> LanguageSetting::Read() const {
  if (file_.empty()) return std::nullopt;
  // A regular file only, opened without waiting: a FIFO or a device put there must not hang
  // the start.
  std::FILE* in = NativeFile::OpenRegularForReading(file_);
  if (in == nullptr) return std::nullopt;
  // One byte more than allowed, so that a file that is too long shows by filling it, without its
  // size being asked for.
  std::string text(kMaxBytes + 1, '\0');
  const std::size_t got = std::fread(text.data(), 1, text.size(), in);
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed || got > kMaxBytes) return std::nullopt;
  text.resize(got);
  return Parse(text);
}

bool LanguageSetting::Write(Language language) const {
  if (file_.empty()) return false;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) return false;
  const fs::path temporary = TemporaryName(file_);
  std::FILE* out = NativeFile::CreateNew(temporary);
  if (out == nullptr) return false;
  const std::string text = TextFor(language);
  // From here `ok` gathers the result. The flush and the close stand before the &&, so they run
  // even after a failure; the sync and the replacement stand behind it and run only while all has
  // gone well.
  bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  ok = std::fflush(out) == 0 && ok;
  // Must follow the flush, since bytes still in the stream's buffer are not yet with the system to
  // be synced.
  ok = ok && NativeFile::SyncToDisk(out);
  ok = std::fclose(out) == 0 && ok;
  ok = ok && NativeFile::Replace(temporary, file_);
  if (!ok) {
    NativeFile::RemoveName(temporary);
    return false;
  }
  // The new name is an entry in the folder, so the folder is synced after the replacement; the
  // result is true whatever comes of it.
  NativeFile::SyncFolder(folder_);
  return true;
}

std::optional<Language> RememberedLanguage() { return LanguageSetting::ForUser().Read(); }

bool RememberLanguage(Language language) { return LanguageSetting::ForUser().Write(language); }

}  // namespace san8
