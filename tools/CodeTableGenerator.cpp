/*
 * Fills the two conversion tables one code pair at a time and then adjusts them to a list of
 * names. Pairs are decoded to UTF-8, passed through the script converter and encoded again, with a
 * full-width question mark where nothing fits. The later steps edit a finished CodeTableSet in
 * place: PreferNameForms changes GBK → Big5 entries, and ShowOwnFormsThatComeBack reads those
 * entries to decide which Big5 → GBK entries to change. CountRoundTrips only measures, so it can
 * run between any two steps.
 */
#include "CodeTableGenerator.h"

#include <optional>
#include <utility>

#include "TableLayout.h"

namespace san8 {

namespace {

// Cuts before each byte that is not of the form 10xxxxxx: E5 8A 89 stays together as one
// character, because 8A and 89 masked with C0 give 80. A stray continuation byte at the start
// becomes an element of its own, and empty text gives an empty list.
std::vector<std::string> SplitCharacters(const std::string& utf8) {
  std::vector<std::string> chars;
  for (unsigned char c : utf8) {
    const bool continuation = (c & 0xC0) == 0x80;
    if (continuation && !chars.empty()) {
      chars.back().push_back(static_cast<char>(c));
    } else {
      chars.emplace_back(1, static_cast<char>(c));
    }
  }
  return chars;
}

bool IsOneCharacter(const std::string& utf8) { return SplitCharacters(utf8).size() == 1; }

// The character's code when it is exactly two bytes, neither of them zero: anything else cannot
// stand in a table entry.
std::optional<std::string> TwoByteCode(const CharsetCodec& codec, const std::string& utf8) {
  // Converter output may be empty or several characters long, and a table entry has room for just
  // one.
  if (!IsOneCharacter(utf8)) return std::nullopt;
  auto code = codec.Encode(utf8);
  if (!code || code->size() != 2 || (*code)[0] == '\0' || (*code)[1] == '\0') return std::nullopt;
  return code;
}

// The braces select the list of characters constructor, so the result is two bytes long whatever
// their values.
std::string Pair(std::uint8_t lead, std::uint8_t trail) {
  return std::string{static_cast<char>(lead), static_cast<char>(trail)};
}

// Every pair that has an entry in the table, in code order.
template <typename OffsetOf, typename Visit>
void ForEachPair(OffsetOf offsetOf, Visit visit) {
  // The counters are int because a std::uint8_t could never exceed 0xFF and the loops would not
  // end. They try 128 × 192 = 24576 pairs, and offsetOf decides which of them count.
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    for (int trail = 0x40; trail <= 0xFF; ++trail) {
      const auto l = static_cast<std::uint8_t>(lead);
      const auto t = static_cast<std::uint8_t>(trail);
      if (offsetOf(l, t)) visit(l, t);
    }
  }
}

}  // namespace

CodeTableGenerator::CodeTableGenerator(const ScriptConverter& script)
    : script_(script), big5_("CP950"), gbk_("GBK") {}

// Tries the simplified form first, then the character itself, then the question mark. Each outcome
// is two bytes long, as SetBig5ToGbkEntry demands.
std::string CodeTableGenerator::Big5ToGbkCode(std::uint8_t lead, std::uint8_t trail) const {
  const auto ch = big5_.Decode(Pair(lead, trail));
  if (!ch || !IsOneCharacter(*ch)) return kGbkQuestionMark;
  if (auto code = TwoByteCode(gbk_, script_.ToSimplified(*ch))) return *code;
  if (auto code = TwoByteCode(gbk_, *ch)) return *code;
  return kGbkQuestionMark;
}

// The same three steps in the other direction. The second one keeps a character whose traditional
// form has no two-byte Big5 code but which has one itself.
std::string CodeTableGenerator::GbkToBig5Code(std::uint8_t lead, std::uint8_t trail) const {
  const auto ch = gbk_.Decode(Pair(lead, trail));
  if (!ch || !IsOneCharacter(*ch)) return kBig5QuestionMark;
  if (auto code = TwoByteCode(big5_, script_.ToTraditional(*ch))) return *code;
  if (auto code = TwoByteCode(big5_, *ch)) return *code;
  return kBig5QuestionMark;
}

CodeTableSet CodeTableGenerator::Generate() const {
  CodeTableSet tables;
  ForEachPair(&Big5EntryOffset, [&](std::uint8_t lead, std::uint8_t trail) {
    tables.SetBig5ToGbkEntry(lead, trail, Big5ToGbkCode(lead, trail));
  });
  ForEachPair(&GbkEntryOffset, [&](std::uint8_t lead, std::uint8_t trail) {
    tables.SetGbkToBig5Entry(lead, trail, GbkToBig5Code(lead, trail));
  });
  return tables;
}

std::vector<CodeTableGenerator::NameChoice> CodeTableGenerator::PreferNameForms(
    CodeTableSet& tables, const NameList& names) const {
  // Traditional characters grouped by the GBK code their Big5 entry holds. The "？" that stands
  // for "no counterpart" gathers unrelated characters, so it forms no group.
  std::map<std::string, std::vector<std::string>> groups;
  ForEachPair(&Big5EntryOffset, [&](std::uint8_t lead, std::uint8_t trail) {
    const auto ch = big5_.Decode(Pair(lead, trail));
    if (!ch || !IsOneCharacter(*ch)) return;
    // Dereferencing is sound here because ForEachPair visits only pairs that have an entry.
    const std::string gbk = *tables.Big5ToGbkEntry(lead, trail);
    if (gbk == kGbkQuestionMark) return;
    auto& group = groups[gbk];
    // Big5 holds a few characters twice; each counts once.
    for (const auto& known : group) {
      if (known == *ch) return;
    }
    group.push_back(*ch);
  });

  // Counts occurrences, not names: a character that appears twice in one name, or in two names,
  // adds two.
  std::map<std::string, int> uses;
  for (const std::string& name : names.AllNames()) {
    for (const std::string& ch : SplitCharacters(name)) ++uses[ch];
  }

  std::vector<NameChoice> choices;
  for (const auto& [gbk, candidates] : groups) {
    // With a single candidate there is nothing to choose between.
    if (candidates.size() < 2) continue;
    const auto lead = static_cast<std::uint8_t>(gbk[0]);
    const auto trail = static_cast<std::uint8_t>(gbk[1]);
    const auto current = tables.GbkToBig5Entry(lead, trail);
    // A Big5 entry that is no GBK pair (in a table changed after Generate) points nowhere.
    if (!current) continue;

    NameChoice choice;
    choice.simplified = gbk_.Decode(gbk).value_or("?");
    choice.scriptChoice = big5_.Decode(*current).value_or("?");
    choice.chosen = choice.scriptChoice;
    // Finds the highest count and how many candidates share it. Counts 0, 3, 3 end with best 3 and
    // bestCount 2, a tie; counts 2, 5, 0 end with 5 and 1, a clear winner.
    int best = 0;
    int bestCount = 0;
    std::string bestChar;
    for (const std::string& candidate : candidates) {
      const auto found = uses.find(candidate);
      const int n = found == uses.end() ? 0 : found->second;
      choice.uses[candidate] = n;
      if (n > best) {
        best = n;
        bestCount = 1;
        bestChar = candidate;
      } else if (n == best) {
        ++bestCount;
      }
    }
    // The test for best > 0 matters when no candidate occurs in the names, since a zero count is
    // no evidence for any form.
    if (best > 0 && bestCount == 1) {
      if (auto code = TwoByteCode(big5_, bestChar)) {
        tables.SetGbkToBig5Entry(lead, trail, *code);
        choice.chosen = bestChar;
      }
    }
    // Unchanged choices are returned too; callers compare chosen with scriptChoice to find the
    // changed ones.
    choices.push_back(std::move(choice));
  }
  return choices;
}

std::vector<CodeTableGenerator::OwnForm> CodeTableGenerator::ShowOwnFormsThatComeBack(
    CodeTableSet& tables) const {
  std::vector<OwnForm> changed;
  ForEachPair(&Big5EntryOffset, [&](std::uint8_t lead, std::uint8_t trail) {
    const std::string pair = Pair(lead, trail);
    const auto ch = big5_.Decode(pair);
    if (!ch || !IsOneCharacter(*ch)) return;
    const std::string shown = *tables.Big5ToGbkEntry(lead, trail);
    // Follows the bytes as a user would: shown as GBK, then saved as Big5. If 發 and 髮 both show as
    // 发 and 发 saves as 發, the pair for 髮 fails the comparison below.
    const std::string savedAs = tables.GbkToBig5(shown);
    if (savedAs == pair) return;
    // A character Big5 holds twice comes back only at its usual code; the other keeps its entry.
    const auto own = TwoByteCode(gbk_, *ch);
    if (!own || *own == shown || tables.GbkToBig5(*own) != pair) return;
    // Only the Big5 → GBK table is written, while the tests above depend on the other table and on
    // this pair's own entry, so the visiting order does not affect the result.
    tables.SetBig5ToGbkEntry(lead, trail, *own);
    changed.push_back(
        OwnForm{*ch, gbk_.Decode(shown).value_or("?"), big5_.Decode(savedAs).value_or("?")});
  });
  return changed;
}

CodeTableGenerator::RoundTripCount CodeTableGenerator::CountRoundTrips(
    const CodeTableSet& tables, const NameList& names) const {
  RoundTripCount count;
  for (const std::string& name : names.AllNames()) {
    const auto big5 = big5_.Encode(name);
    // Names Big5 cannot hold are left out of all the figures, so held equals back plus the size of
    // lost.
    if (!big5) continue;
    ++count.held;
    if (tables.GbkToBig5(tables.Big5ToGbk(*big5)) == *big5) {
      ++count.back;
    } else {
      count.lost.push_back(name);
    }
  }
  return count;
}

}  // namespace san8
