#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "CharacterDifference.h"

namespace san8 {

// One backup of a data file, as the list of backups and the question before a restore show it.
struct BackupEntry {
  std::filesystem::path path;
  // The "<file>.bak": the oldest state the editor kept.
  bool oldest = false;
  // When it was made, in local time: the time in a session copy's name, the file's own time for
  // the .bak (or for a copy named otherwise). Nothing when it cannot be told.
  std::optional<std::tm> made;
  // Why it cannot be restored, about the copy itself (unreadable, too short to be a data file);
  // empty when it can.
  std::string refusal;

  // The copy's size, and how many characters it holds.
  std::uintmax_t size = 0;
  int characters = 0;

  // The data file now: its size, or nothing when it is gone. A file too short to hold the
  // characters is damaged, and is then not compared character by character.
  std::optional<std::uintmax_t> fileSize;
  // The characters that differ from the file now, by their names as the character list shows
  // them (UTF-8), in slot order.
  std::vector<std::string> differing;
  // What differs in each of them, the file now first (FileComparison); empty for a damaged
  // file. Includes empty slots whose leftover bytes differ.
  std::vector<CharacterDifference> differences;
  // Bytes outside the characters (the header, what follows the slots, the length) differ too.
  bool otherBytesDiffer = false;
  // The 24-byte header differs from the file's: likely no backup of this file at all.
  bool headerDiffers = false;
};

// The backups of a data file and how each differs from the file now, for choosing one to go
// back to. The file may be damaged (cut short, emptied) or gone: its copies are listed all the
// same, for bringing it back.
class BackupCatalog {
 public:
  // The session copies, newest first by the order they were made, then the .bak. Files in the
  // copies' folder that this program did not name are not listed, nor a second name of the file
  // itself. Throws FileError when the file is there but cannot be read, or the copies' folder
  // cannot be used.
  static std::vector<BackupEntry> List(const std::filesystem::path& file);

  // Any file as a copy of `file`, compared as List compares its entries: for a copy named on a
  // command line. Throws FileError when the file is there but cannot be read.
  static BackupEntry Describe(const std::filesystem::path& file, const std::filesystem::path& copy);

  // Whether the file is too short to hold the characters, or gone.
  static bool FileDamaged(const BackupEntry& entry);
  // Whether restoring the copy wants a second look: it holds no character, or its header
  // differs from the file's (a block of zeros, random bytes, another player's file).
  static bool Doubtful(const BackupEntry& entry);

  // "3 人不同：刘备、关羽、张飞", "与当前文件相同", or the refusal; for a damaged or gone file
  // what the copy holds.
  static std::string DifferenceText(const BackupEntry& entry);

  // "2026-12-15 08:15:30", "（时间不明）" when unknown.
  static std::string TimeText(const BackupEntry& entry);
};

}  // namespace san8
