#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "CharacterFile.h"
#include "OpenProblem.h"
#include "VirtualStore.h"

namespace san8 {

// One try at opening a path as the game's data file: the file, or what stands in the way.
// Where Windows keeps the game's own copy of a file under a protected folder (VirtualStore),
// that copy is the one opened. A file too short to hold the header and the 128 characters is
// not opened. For writing, a read-only file or disk is told apart before anything is opened, by
// the attribute or the permission bits: run as root (or under Wine as root) the open itself
// would go through.
struct OpenAttempt {
  enum class Access { Update, Reading };

  // Opens a path that looked fine; null with the system's error set when it fails.
  using Opener =
      std::function<std::unique_ptr<CharacterFile>(const std::filesystem::path&, Access)>;

  static OpenAttempt Make(const std::filesystem::path& named, Access access);
  // The file at `named` itself, never the game's VirtualStore copy of it: for a player who chose
  // the file itself because it is newer.
  static OpenAttempt MakeReal(const std::filesystem::path& named, Access access);
  // With the rule and the open given: tests stand in for a refusal that Wine, run as root,
  // never makes.
  static OpenAttempt Make(const std::filesystem::path& named, Access access,
                          const VirtualStore& store, const Opener& open);

  // Where the game really keeps `named`: its copy under the player's VirtualStore when there is
  // one, else nothing.
  static std::optional<std::filesystem::path> GameCopy(const std::filesystem::path& named,
                                                       const VirtualStore& store);

  // Whether `path` was written later than `than`; false when either time cannot be read.
  static bool WrittenLater(const std::filesystem::path& path, const std::filesystem::path& than);

  // The opened file, or null; problem.kind is None exactly when it is there.
  std::unique_ptr<CharacterFile> file;
  OpenProblem problem;
  // The path as asked for, and the one opened or looked at.
  std::filesystem::path named;
  std::filesystem::path used;
  // `used` is the game's copy under the player's VirtualStore.
  bool redirected = false;
  // Redirected, while the file itself (at `named`) was written after the copy, as the game run
  // as administrator writes it: that file, so the player can be asked which one is meant.
  // Empty otherwise.
  std::filesystem::path newerReal;
};

}  // namespace san8
