#include "WinePrefixes.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

namespace san8 {
namespace {

namespace fs = std::filesystem;

// <home>/<folder>/*/<inside>; the patterns of one launcher stand together.
struct Pattern {
  int launcher;
  std::string_view folder;
  std::string_view inside;
};

constexpr Pattern kPatterns[] = {
    {0, "Games", ""},
    {1, ".local/share/bottles/bottles", ""},
    {1, ".var/app/com.usebottles.bottles/data/bottles/bottles", ""},
    {2, ".steam/steam/steamapps/compatdata", "pfx"},
    {2, ".local/share/Steam/steamapps/compatdata", "pfx"},
    {2, ".var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/compatdata", "pfx"},
    {3, ".PlayOnLinux/wineprefix", ""},
    {4, ".cxoffice", ""},
};

struct Found {
  std::string name;  // the entry that stands for "*"
  fs::path prefix;
  fs::path identity;  // where it really is, as far as the launcher's folder goes
};

// Where a folder really is, with links resolved, to know one reached twice.
fs::path RealPath(const fs::path& folder) {
  std::error_code error;
  fs::path real = fs::canonical(folder, error);
  return error ? folder.lexically_normal() : real;
}

// The entries of one pattern, in the folder's own order. A folder that is missing or cannot be
// read gives none.
void CollectEntries(const fs::path& home, const Pattern& pattern, std::vector<Found>& found) {
  std::error_code error;
  const fs::path folder = home / pattern.folder;
  // stat, not open: only a folder is ever opened, so a pipe or device of that name cannot
  // block the search.
  if (!fs::is_directory(folder, error)) return;
  // Resolved once for the folder, not for each entry: resolving costs a look at every step of
  // the path. A prefix that is itself a link to another entry is then tried twice, which
  // changes nothing but time.
  const fs::path realFolder = RealPath(folder);
  fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
  for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
    const fs::path name = it->path().filename();
    fs::path prefix = it->path();
    fs::path identity = realFolder / name;
    if (!pattern.inside.empty()) {
      prefix /= pattern.inside;
      identity /= pattern.inside;
    }
    found.push_back({name.string(), std::move(prefix), std::move(identity)});
  }
}

}  // namespace

bool IsWinePrefix(const fs::path& folder) {
  std::error_code error;
  return fs::is_directory(folder / "drive_c", error) ||
         fs::is_directory(folder / "dosdevices" / "c:", error);
}

std::vector<fs::path> WinePrefixes(const fs::path& home, const fs::path& defaultPrefix) {
  std::vector<fs::path> prefixes{defaultPrefix};
  std::set<fs::path> seen{RealPath(defaultPrefix)};
  // Without a home folder there are no launchers' folders to look in.
  if (home.empty()) return prefixes;

  const std::size_t patternCount = std::size(kPatterns);
  for (std::size_t first = 0; first < patternCount;) {
    std::size_t last = first;
    std::vector<Found> found;
    while (last < patternCount && kPatterns[last].launcher == kPatterns[first].launcher) {
      CollectEntries(home, kPatterns[last], found);
      ++last;
    }
    // Name order across the launcher's folders; the same name keeps the folders' order.
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.name < b.name; });
    for (Found& entry : found) {
      if (seen.count(entry.identity) != 0 || !IsWinePrefix(entry.prefix)) continue;
      seen.insert(std::move(entry.identity));
      prefixes.push_back(std::move(entry.prefix));
    }
    first = last;
  }
  return prefixes;
}

}  // namespace san8
