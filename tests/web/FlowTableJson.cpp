// Writes the players' flows that every window runs (PlayerFlows.h) as JSON, for the web page's
// driver: each flow in each language with the texts that language types, the file it starts
// from and the bytes the file must hold after it; and the language switch's flow. The page's
// tests run the same table as the desktop windows' tests, and expect the same bytes.

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "JsonText.h"
#include "Language.h"
#include "PlayerFlows.h"
#include "TableFlow.h"

namespace {

using san8::web::JsonText;
using namespace san8::test;

std::string Hex(const std::vector<std::uint8_t>& bytes) {
  std::string hex;
  hex.reserve(bytes.size() * 2);
  char two[3];
  for (const std::uint8_t byte : bytes) {
    std::snprintf(two, sizeof(two), "%02x", byte);
    hex += two;
  }
  return hex;
}

const char* KindName(FlowStep::Kind kind) {
  switch (kind) {
    case FlowStep::Kind::OpenByButton:
      return "open";
    case FlowStep::Kind::DropFile:
      return "drop";
    case FlowStep::Kind::Click:
      return "click";
    case FlowStep::Kind::ClickRow:
      return "row";
    case FlowStep::Kind::Type:
      return "type";
    case FlowStep::Kind::Choose:
      return "choose";
    case FlowStep::Kind::WheelOver:
      return "wheel";
  }
  return "";
}

std::string Steps(const std::vector<FlowStep>& steps, san8::Language language) {
  std::vector<std::string> all;
  for (const FlowStep& step : steps) {
    const bool traditional =
        language == san8::Language::Traditional && !step.traditionalText.empty();
    all.push_back(JsonText()
                      .Add("kind", KindName(step.kind))
                      .Add("name", step.objectName)
                      .Add("text", traditional ? step.traditionalText : step.text)
                      .Add("number", step.number)
                      .Done());
  }
  return JsonText::Array(all);
}

// The flows' file with every character's 武力 set to `strength`.
std::vector<std::uint8_t> EveryStrength(int strength) {
  std::vector<std::uint8_t> bytes = FlowFileBytes();
  for (const FlowCharacter& character : FlowCharacters()) {
    san8::CharacterValues values = character.values;
    values.abilities[0] = strength;
    san8::CharacterRecord record{};
    const auto at = bytes.begin() + san8::layout::SlotOffset(character.slot);
    std::copy_n(at, record.size(), record.begin());
    san8::EncodeRecord(values, record);
    std::copy(record.begin(), record.end(), at);
  }
  return bytes;
}

}  // namespace

int main() {
  std::vector<std::string> flows;
  for (const san8::Language language : kFlowLanguages) {
    for (const PlayerFlow& flow : PlayerFlows()) {
      flows.push_back(
          JsonText()
              .Add("name", FlowName(flow, language))
              .Add("language", language == san8::Language::Traditional ? "zh_TW" : "zh_CN")
              .AddJson("steps", Steps(flow.steps, language))
              .Add("expected", Hex(ExpectedBytes(flow)))
              .Done());
    }
  }
  const SwitchSeen seen = SeenAfterTheSwitch();
  const std::string languageSwitch = JsonText()
                                         .AddJson("rows", JsonText::Texts(seen.rows))
                                         .AddJson("names", JsonText::Texts(seen.names))
                                         .Add("changedMark", seen.changedMark)
                                         .Add("expected", Hex(BytesAfterTheSwitch()))
                                         .Done();
  // The table's flow (RunTableFlow): its steps are the driver's, what it must see is here.
  const TableFlowSeen table = ExpectedTableFlow();
  const std::string tableFlow =
      JsonText()
          .Add("strengthColumn", san8::CharacterTable::kFirstAbilityColumn)
          .Add("nameColumn", san8::CharacterTable::kNameColumn)
          .Add("count", table.count)
          .AddJson("byStrengthUp", JsonText::Texts(table.byStrengthUp))
          .AddJson("byStrengthDown", JsonText::Texts(table.byStrengthDown))
          .AddJson("filtered", JsonText::Texts(table.filtered))
          .Add("filteredCount", table.filteredCount)
          .Add("afterCell", Hex(table.afterCell))
          .Add("afterBatch", Hex(table.afterBatch))
          .Add("afterUndo", Hex(table.afterUndo))
          .Done();
  std::cout << JsonText()
                   .Add("file", Hex(FlowFileBytes()))
                   .AddJson("tableFlow", tableFlow)
                   .Add("everyStrength99", Hex(EveryStrength(99)))
                   .AddJson("flows", JsonText::Array(flows))
                   .AddJson("languageSwitch", languageSwitch)
                   .Done()
            << '\n';
  return std::cout.good() ? 0 : 1;
}
