#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "CharsetCodec.h"
#include "CodeTableSet.h"
#include "NameList.h"
#include "ScriptConverter.h"

namespace san8 {

// Makes both code tables character by character: iconv gives each encoding's characters and codes,
// the script converter the simplified or traditional form.
class CodeTableGenerator {
 public:
  // The full-width question marks that stand for "no counterpart".
  static constexpr const char* kGbkQuestionMark = "\xA3\xBF";
  static constexpr const char* kBig5QuestionMark = "\xA1\x48";

  // One simplified character that stands for several traditional ones, as the names rule saw it.
  struct NameChoice {
    std::string simplified;                  // UTF-8
    std::string scriptChoice;                // UTF-8; the converter's own traditional form
    std::string chosen;                      // UTF-8; what the GBK → Big5 table now holds
    std::map<std::string, int> uses;         // each traditional candidate → uses in the names
  };

  // A Big5 character shown as itself, because its simplified form would save as another one.
  struct OwnForm {
    std::string character;   // UTF-8, as Big5 holds it
    std::string simplified;  // UTF-8, the form it no longer shows
    std::string savedAs;     // UTF-8, what typing the simplified form would have saved
  };

  struct RoundTripCount {
    int held = 0;  // names that Big5 can hold
    int back = 0;  // of those, names that come back exactly after Big5 → GBK → Big5
    std::vector<std::string> lost;  // UTF-8; the held names that do not come back
  };

  explicit CodeTableGenerator(const ScriptConverter& script);

  // Both tables as the script converter alone gives them.
  CodeTableSet Generate() const;

  // Where several Big5 characters share one GBK character, points that GBK character's entry at
  // the traditional form the names use most. Ties and unused characters keep the converter's
  // choice. Returns every such GBK character, changed or not, in GBK code order.
  std::vector<NameChoice> PreferNameForms(CodeTableSet& tables, const NameList& names) const;

  // Where a Big5 character's entry would not convert back to the same Big5 bytes but the
  // character's own GBK code would, points the entry at its own code: what the player sees is then
  // what the game has, and typing it again saves the same bytes. Reads the GBK → Big5 table, so it
  // runs once that table is final. Returns every entry changed, in Big5 code order.
  std::vector<OwnForm> ShowOwnFormsThatComeBack(CodeTableSet& tables) const;

  RoundTripCount CountRoundTrips(const CodeTableSet& tables, const NameList& names) const;

 private:
  std::string Big5ToGbkCode(std::uint8_t lead, std::uint8_t trail) const;
  std::string GbkToBig5Code(std::uint8_t lead, std::uint8_t trail) const;

  const ScriptConverter& script_;
  CharsetCodec big5_;
  CharsetCodec gbk_;
};

}  // namespace san8
