// Every Big5 character as the committed tables show it, typed again as shown and saved, gives its
// own Big5 bytes back: otherwise re-typing a name would silently rename the person. The only
// characters allowed to fail are those that no entry could bring back, each for a reason the C
// library's own Big5 (CP950) and GBK codes show.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "BinaryFile.h"
#include "CharsetCodec.h"
#include "CodeTables.h"
#include "TableLayout.h"
#include "TextConversion.h"

namespace san8 {
namespace {

namespace fs = std::filesystem;

const std::string kBig5QuestionMark = "\xA1\x48";

// Why a character cannot come back, whatever its entry shows.
enum class CannotComeBack {
  GbkLacksIt,         // GBK has no two-byte code for the character itself
  DuplicateCode,      // Big5 holds it twice; its own code is the other one
  OwnFormSavesOther,  // its own GBK code saves as another, more common traditional character
};

class ShownCharacters : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    big5ToGbk_ = test::BinaryFile::Read(fs::path(SAN8_COMMITTED_TABLES) / kBig5ToGbkTableName);
    gbkToBig5_ = test::BinaryFile::Read(fs::path(SAN8_COMMITTED_TABLES) / kGbkToBig5TableName);
  }

  static std::string Show(const std::string& big5) {
    return Big5ToGbk(big5, std::span<const std::uint8_t>(big5ToGbk_));
  }
  static std::string Save(const std::string& gbk) {
    return GbkToBig5(gbk, std::span<const std::uint8_t>(gbkToBig5_));
  }

  // The reason a character that does not come back may be excused, or nothing when showing the
  // character itself would have brought it back.
  std::optional<CannotComeBack> WhyNot(const std::string& pair, const std::string& ch) const {
    const auto own = gbk_.Encode(ch);
    if (!own || own->size() != 2) return CannotComeBack::GbkLacksIt;
    if (big5_.Encode(ch) != pair) return CannotComeBack::DuplicateCode;
    // "？" would be no character but a lost one.
    const std::string ownSaved = Save(*own);
    if (ownSaved != pair && ownSaved != kBig5QuestionMark &&
        big5_.Decode(ownSaved).value_or(ch) != ch) {
      return CannotComeBack::OwnFormSavesOther;
    }
    return std::nullopt;
  }

  static std::vector<std::uint8_t> big5ToGbk_;
  static std::vector<std::uint8_t> gbkToBig5_;
  CharsetCodec big5_{"CP950"};
  CharsetCodec gbk_{"GBK"};
};

std::vector<std::uint8_t> ShownCharacters::big5ToGbk_;
std::vector<std::uint8_t> ShownCharacters::gbkToBig5_;

TEST_F(ShownCharacters, ComeBackToTheirOwnBig5Bytes) {
  ASSERT_EQ(big5ToGbk_.size(), kBig5ToGbkTableSize);
  ASSERT_EQ(gbkToBig5_.size(), kGbkToBig5TableSize);

  int characters = 0;
  int back = 0;
  std::map<CannotComeBack, std::string> excused;
  for (int lead = 0xA1; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      const auto l = static_cast<std::uint8_t>(lead);
      const auto t = static_cast<std::uint8_t>(trail);
      if (!Big5EntryOffset(l, t)) continue;
      const std::string pair{static_cast<char>(l), static_cast<char>(t)};
      const auto ch = big5_.Decode(pair);
      if (!ch) continue;
      ++characters;
      const std::string shown = Show(pair);
      if (Save(shown) == pair) {
        ++back;
        continue;
      }
      const auto why = WhyNot(pair, *ch);
      if (why) {
        excused[*why] += *ch;
        continue;
      }
      ADD_FAILURE() << *ch << " (Big5 " << std::hex << lead << " " << trail << ") shows as "
                    << gbk_.Decode(shown).value_or("?") << ", which saves as "
                    << big5_.Decode(Save(shown)).value_or("?")
                    << "; the character itself would come back";
    }
  }
  // The walk saw Big5's thirteen thousand ideographs and more.
  EXPECT_GT(characters, 13000);
  std::cout << characters << " Big5 characters, " << back << " come back\n"
            << "GBK lacks: " << excused[CannotComeBack::GbkLacksIt] << "\n"
            << "duplicate codes: " << excused[CannotComeBack::DuplicateCode] << "\n"
            << "own form saves as another: " << excused[CannotComeBack::OwnFormSavesOther] << "\n";
}

}  // namespace
}  // namespace san8
