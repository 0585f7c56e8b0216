#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "CharacterFile.h"
#include "CharacterRecord.h"
#include "FileChooser.h"

namespace san8 {

namespace layout {
inline constexpr long kHeaderSize = 24;
inline constexpr int kSlotCount = 128;
inline constexpr long kSlotSize = static_cast<long>(record::kSize);
inline constexpr long kSlotAreaEnd = kHeaderSize + kSlotCount * kSlotSize;
inline constexpr long SlotOffset(std::int32_t slot) { return kHeaderSize + kSlotSize * slot; }
}  // namespace layout

// The four places the game installs its data file, in the order they are tried. On Linux each
// Windows path is looked up inside the Wine prefix ($WINEPREFIX, else ~/.wine) through
// dosdevices/<drive>:, matching names without regard to case; then the same four places in each
// prefix the game launchers keep under the home folder ($HOME), as WinePrefixes lists them.
std::vector<std::filesystem::path> CandidatePaths();
// The Linux list for a given home folder and default prefix.
std::vector<std::filesystem::path> CandidatePaths(const std::filesystem::path& home,
                                                  const std::filesystem::path& defaultPrefix);

// Maps a Windows path such as "c:\sango8\svd_sys.sav" into the Wine prefix, matching each
// folder and file name without regard to case. Drive c: without dosdevices/c: is the prefix's
// drive_c. Gives the path as it would be even when nothing is there.
std::filesystem::path ResolveWinePath(const std::filesystem::path& prefix,
                                      const std::string& windowsPath);

// The folder of drive C where the game is installed: "<prefix>/drive_c" of the default Wine
// prefix on Linux, "C:\" on Windows. Empty when it is not there.
std::filesystem::path GameDriveFolder();

// Closes the open file, then opens the first candidate that opens read-write, else asks the
// chooser. A candidate on a drive that is not ready (a CD drive without its disc) is passed
// over without waiting for it. Afterwards `file` is the new file or null.
void OpenCharacterFile(std::unique_ptr<CharacterFile>& file, FileChooser& chooser);
void OpenCharacterFile(std::unique_ptr<CharacterFile>& file, FileChooser& chooser,
                       const std::vector<std::filesystem::path>& candidates);
// The step after the dialog, for a path the player gave some other way: closes the open file,
// then opens `chosen` read-write. Afterwards `file` is the new file or null.
void OpenChosenFile(std::unique_ptr<CharacterFile>& file, const std::filesystem::path& chosen);

// Reads the kSlotCount slots in order and calls `occupied` with each slot number whose record is
// not empty, while `buffer` holds that slot. A slot not read whole counts as empty.
void ScanSlots(CharacterFile& file, CharacterRecord& buffer,
               const std::function<void(std::int32_t slot)>& occupied);

// Fills `buffer` with slot `slot`; bytes the file does not have are zero. True when the whole
// slot was read: a slot cut off by the end of the file is no character.
bool ReadSlot(CharacterFile& file, std::int32_t slot, CharacterRecord& buffer);

// Writes `buffer` into slot `slot`, flushes and hands it to the disk. Throws FileError naming
// the OS's reason when the seek, the write or the flush fails, and, writing nothing, when the
// slot does not lie wholly inside the file (a save never lengthens it). A failed record is not
// left in the stream to reach the file later. When the write or the flush fails, part of the
// record may already be in the file: the slot's previous bytes are written back, and the error
// is a PartialWriteError that says whether that worked.
void WriteSlot(CharacterFile& file, std::int32_t slot, const CharacterRecord& buffer);

// The largest file read whole: far more than any data file of the game.
inline constexpr std::int64_t kLargestWhole = 16 * 1024 * 1024;

// Every byte of the file, read through its stream. Throws FileError when it cannot be read or
// is larger than kLargestWhole.
std::vector<std::uint8_t> ReadWhole(CharacterFile& file);

// Puts `bytes` in place of the file's contents, written over them in the same file (so its
// links, its permissions and its other names stay), then cuts or lengthens the file to their
// length, flushed and handed to the disk. Right before the write the file must still hold
// `expected`: when it does not (the game wrote to it meanwhile), nothing is written and the
// result is false. When the write fails part-way the previous bytes and length are put back and
// the error is a PartialWriteError saying whether that worked.
bool WriteWhole(CharacterFile& file, const std::vector<std::uint8_t>& bytes,
                const std::vector<std::uint8_t>& expected);

// The file's length in bytes, measured through its stream. Throws FileError when it cannot be.
std::int64_t LengthOf(CharacterFile& file);

// Whether the file holds exactly what the file at `other` holds, both read a piece at a time, so
// a file larger than kLargestWhole can be compared too. False when either cannot be read.
bool HoldsSameBytesAs(CharacterFile& file, const std::filesystem::path& other);

// WriteWhole for a file too large to read whole (a file grown past kLargestWhole): right before
// the write it must still hold what `kept` holds, a copy of it made before; when it does not,
// nothing is written and the result is false. A write that fails part-way is not put back in
// place (the previous bytes are not in memory): the PartialWriteError says the file may hold part
// of it, and `kept` is what brings it back.
bool WriteWholeOver(CharacterFile& file, const std::vector<std::uint8_t>& bytes,
                    const std::filesystem::path& kept);

// Makes the file at `path`, which is not there, with `bytes`: created as a new file, never
// through a name already there (a link or a file that appeared meanwhile fails it), flushed and
// handed to the disk, and its folder too. Throws FileError naming the file and the reason; no
// part-written file is left then.
void WriteNewFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace san8
