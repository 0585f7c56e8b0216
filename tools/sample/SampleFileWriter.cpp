/*
 * Builds a complete sample save file in memory and writes it in one go. Each source character gets
 * a record of predictable filler, has its name bytes cleared, is encoded over that and is then
 * copied to its slot. Slots without a source keep their zeros.
 */
#include "SampleFileWriter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "CharacterFileAccess.h"
#include "RecordCodec.h"
#include "SampleCharacter.h"

namespace san8 {

namespace {

// Slot numbers must differ, since a later entry would overwrite an earlier one in the same slot.
// The gaps between them leave empty slots among the filled ones.
const SampleCharacter kSources[] = {
    {0,
     "劉",
     "備",
     "玄德",
     {73, 74, 78, 99},
     {4, 5, 11, 16, 17},
     {3, 2, 0, 0, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
    {1,
     "關",
     "羽",
     "雲長",
     {97, 75, 62, 94},
     {1, 5, 16, 17, 19},
     {6, 5, 4, 3, 6, 4, 0, 0, 0, 0, 3, 0, 0, 0, 2}},
    {2,
     "張",
     "飛",
     "翼德",
     {98, 30, 22, 45},
     {1, 16, 17},
     {6, 6, 3, 0, 5, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {4,
     "諸葛",
     "亮",
     "孔明",
     {38, 100, 95, 92},
     {2, 3, 4, 6, 8, 10, 11, 12, 13, 14, 15, 19, 20, 21},
     {0, 0, 3, 2, 0, 0, 6, 5, 4, 6, 4, 6, 5, 6, 6}},
    {6,
     "曹",
     "操",
     "孟德",
     {72, 91, 94, 96},
     {3, 5, 6, 7, 9, 11, 16, 17, 18},
     {4, 3, 3, 4, 3, 2, 3, 3, 2, 0, 0, 2, 0, 0, 3}},
    {9,
     "孫",
     "權",
     "仲謀",
     {67, 80, 89, 95},
     {4, 5, 9, 19},
     {2, 0, 2, 0, 0, 0, 3, 3, 2, 0, 3, 2, 0, 0, 0}},
    {13,
     "趙",
     "雲",
     "子龍",
     {96, 76, 65, 81},
     {1, 16, 17, 20},
     {6, 5, 5, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {17,
     "周",
     "瑜",
     "公瑾",
     {71, 96, 86, 93},
     {2, 3, 11, 12, 13, 19, 21},
     {2, 0, 4, 3, 0, 0, 5, 5, 3, 3, 4, 6, 0, 0, 0}},
    {22,
     "司馬",
     "懿",
     "仲達",
     {63, 96, 93, 87},
     {2, 3, 6, 8, 9, 12, 13, 14, 15, 18},
     {0, 0, 5, 4, 3, 3, 4, 4, 3, 3, 0, 0, 4, 0, 5}},
    {30,
     "呂",
     "布",
     "奉先",
     {100, 26, 13, 40},
     {1, 16, 17},
     {6, 6, 6, 5, 4, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {41,
     "馬",
     "超",
     "孟起",
     {97, 44, 26, 82},
     {1, 17},
     {6, 5, 4, 3, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {55,
     "貂",
     "蟬",
     "",
     {26, 81, 65, 100},
     {4, 13, 14, 15},
     {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0}},
};

// Stands for the game's own bytes that the editor keeps but does not read.
std::uint8_t GameByte(std::int32_t slot, std::size_t offset) {
  // Depends only on slot and offset, so each run gives the same file. Slot 1, offset 2 gives 31 +
  // 14 + 11 = 56; the mask wraps larger sums, so slot 0, offset 35 gives 256, stored as 0.
  return static_cast<std::uint8_t>((slot * 31 + static_cast<std::int32_t>(offset) * 7 + 11) & 0xFF);
}

// The whole file.
std::vector<std::uint8_t> FileBytes() {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(layout::kSlotAreaEnd), 0);
  // The text has 23 characters and its closing zero makes 24, which fills the header exactly. A
  // larger kHeaderSize would need a longer text here, or the loop would read past the array.
  const char header[] = "SAN8 SAMPLE svd_sys.sav";
  for (std::size_t i = 0; i < static_cast<std::size_t>(layout::kHeaderSize); ++i) {
    bytes[i] = static_cast<std::uint8_t>(header[i]);
  }
  for (const SampleCharacter& source : kSources) {
    CharacterRecord record{};
    for (std::size_t i = 0; i < record.size(); ++i) record[i] = GameByte(source.slot, i);
    // Name fields start clean, so no old byte runs on behind a short name.
    for (std::size_t i = record::kSurname; i < record::kCourtesyName + record::kNameFieldSize;
         ++i) {
      record[i] = 0;
    }
    // kFullNameEnd is the last byte of the field, hence <= where the loop above uses <.
    for (std::size_t i = record::kFullName; i <= record::kFullNameEnd; ++i) record[i] = 0;
    // Must follow the filling and clearing, which would otherwise wipe out the encoded values.
    EncodeRecord(source.Values(), record);
    const auto at = static_cast<std::size_t>(layout::SlotOffset(source.slot));
    std::copy(record.begin(), record.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return bytes;
}

}  // namespace

void SampleFileWriter::Write(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = FileBytes();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the stream, so the check after it also catches a write that fails late, as
  // well as a failed open.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace san8
