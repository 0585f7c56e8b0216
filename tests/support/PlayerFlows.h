#pragma once

// The player's flows that every window of the editor runs alike: the same clicks, typing and
// choices, the same file after the save. Each window's tests run this table through a small
// driver of their own, in both languages: names are typed in simplified or in traditional
// characters as the language of the run has them, and save the same Big5 bytes either way,
// given here as bytes.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CharacterFileAccess.h"
#include "CharacterRecord.h"
#include "CharacterValues.h"
#include "Language.h"
#include "RecordCodec.h"
#include "SaveFileMaker.h"

namespace san8::test {

// What a window's driver does, as a player would, to the control of that objectName.
class WindowDriver {
 public:
  virtual ~WindowDriver() = default;
  // The open button, with `file` the only place the open flow finds; the dialog must not show.
  virtual void OpenByButton(const std::filesystem::path& file) = 0;
  // The file dropped on the window.
  virtual void DropFile(const std::filesystem::path& file) = 0;
  // A mouse click on a button.
  virtual void Click(const std::string& objectName) = 0;
  // A click on a row of the character list.
  virtual void ClickRow(int row) = 0;
  // The box's whole text selected, deleted, and `utf8` typed into it key by key.
  virtual void Type(const std::string& objectName, const std::string& utf8) = 0;
  // An item of a drop-down list chosen with the mouse.
  virtual void Choose(const std::string& objectName, int item) = 0;
  // The wheel turned over a list that does not have the focus; `notches` up when positive.
  virtual void WheelOver(const std::string& objectName, int notches) = 0;
  // The box's text, UTF-8.
  virtual std::string Text(const std::string& objectName) = 0;
  // The character list's rows, UTF-8.
  virtual std::vector<std::string> Rows() = 0;
  // The window's title, UTF-8.
  virtual std::string Title() = 0;
};

// The flows' file: 劉備 (slot 3), 關羽 (slot 7), 張飛 (slot 9), in this order on the list, and
// every byte the editor does not own set to noise, so a save that touches more shows.
struct FlowCharacter {
  std::int32_t slot;
  CharacterValues values;
};

inline std::vector<FlowCharacter> FlowCharacters() {
  const auto big5 = [](std::initializer_list<int> bytes) {
    std::string text;
    for (int byte : bytes) text += static_cast<char>(byte);
    return text;
  };
  std::vector<FlowCharacter> characters(3);
  characters[0] = {
      3, {big5({0xBC, 0x42}), big5({0xB3, 0xC6}), big5({0xAA, 0xF8}), {73, 78, 80, 99}, {}, {}}};
  characters[1] = {
      7, {big5({0xC3, 0xF6}), big5({0xA6, 0xD0}), big5({0xB6, 0xB3}), {97, 76, 62, 79}, {}, {}}};
  characters[2] = {
      9, {big5({0xB1, 0x69}), big5({0xAD, 0xB8}), big5({0xC1, 0x6C}), {98, 30, 22, 45}, {}, {}}};
  for (std::size_t c = 0; c < characters.size(); ++c) {
    CharacterValues& values = characters[c].values;
    for (std::size_t k = 0; k < values.skills.size(); ++k) values.skills[k] = (k + c) % 3 == 0;
    for (std::size_t k = 0; k < values.tactics.size(); ++k) {
      values.tactics[k] = static_cast<int>((k + 2 * c) % (record::kTacticLevelMax + 1));
    }
  }
  return characters;
}

inline std::vector<std::uint8_t> FlowFileBytes() {
  // A noise of its own, the same with every C++ library: both windows' runs compare bytes.
  std::uint32_t noise = 0x2545F491;
  std::vector<std::uint8_t> bytes = SaveFileMaker::Noise(37, [&noise] {
    noise = noise * 1664525u + 1013904223u;
    return static_cast<std::uint8_t>(noise >> 24);
  });
  for (const FlowCharacter& character : FlowCharacters()) {
    SaveFileMaker::Put(bytes, character.slot, character.values);
  }
  return bytes;
}

struct FlowStep {
  enum class Kind { OpenByButton, DropFile, Click, ClickRow, Type, Choose, WheelOver };
  Kind kind;
  std::string objectName;
  std::string text;
  int number = 0;
  // What a player in traditional mode types instead of `text`, when it differs.
  std::string traditionalText;
};

struct PlayerFlow {
  const char* name;
  std::vector<FlowStep> steps;  // after which the save button is clicked
  // The list row whose character the flow changes, and how.
  int row;
  std::function<void(CharacterValues&)> change;
};

inline FlowStep OpenByButton() { return {FlowStep::Kind::OpenByButton, "", "", 0, ""}; }
inline FlowStep Drop() { return {FlowStep::Kind::DropFile, "", "", 0, ""}; }
inline FlowStep Click(const std::string& name) { return {FlowStep::Kind::Click, name, "", 0, ""}; }
inline FlowStep Row(int row) { return {FlowStep::Kind::ClickRow, "", "", row, ""}; }
inline FlowStep Type(const std::string& name, const std::string& text) {
  return {FlowStep::Kind::Type, name, text, 0, ""};
}
// A name typed as each language writes it.
inline FlowStep TypeName(const std::string& name, const std::string& simplified,
                         const std::string& traditional) {
  return {FlowStep::Kind::Type, name, simplified, 0, traditional};
}
inline FlowStep Choose(const std::string& name, int item) {
  return {FlowStep::Kind::Choose, name, "", item, ""};
}
inline FlowStep Wheel(const std::string& name, int notches) {
  return {FlowStep::Kind::WheelOver, name, "", notches, ""};
}

inline const std::vector<PlayerFlow>& PlayerFlows() {
  static const std::vector<PlayerFlow> flows = {
      {"abilities typed",
       {OpenByButton(), Type("Edit_wuli", "100"), Type("Edit_meili", "7")},
       0,
       [](CharacterValues& v) {
         v.abilities[0] = 100;
         v.abilities[3] = 7;
       }},
      {"the next character's names typed",
       {OpenByButton(), Click("Button_Next"), TypeName("first_name", "赵", "趙"),
        TypeName("last_name", "云", "雲"), TypeName("nick_name", "子龙", "子龍")},
       1,
       [](CharacterValues& v) {
         v.surname = "\xBB\xAF";                // 趙
         v.given_name = "\xB6\xB3";             // 雲
         v.courtesy_name = "\xA4\x6C\xC0\x73";  // 子龍
       }},
      {"a character that cannot be stored is refused, the rest comes in",
       {OpenByButton(), Row(2), TypeName("last_name", "😀飞", "😀这飛")},
       2,
       [](CharacterValues& v) { v.given_name = "\xAD\xB8"; }},  // 飛
      {"a name longer than its box: what fits comes in",
       {OpenByButton(), TypeName("first_name", "诸葛亮", "諸葛亮")},
       0,
       [](CharacterValues& v) { v.surname = "\xBD\xD1\xB8\xAF"; }},  // 諸葛
      {"skills clicked and a tactic chosen",
       {OpenByButton(), Row(1), Click("jn_1"), Click("jn_2"), Click("jn_22"), Choose("zf_5", 6),
        Choose("zf_15", 0)},
       1,
       [](CharacterValues& v) {
         v.skills[0] = !v.skills[0];
         v.skills[1] = !v.skills[1];
         v.skills[21] = !v.skills[21];
         v.tactics[4] = 6;
         v.tactics[14] = 0;
       }},
      {"the wheel over a list without the focus changes nothing",
       {OpenByButton(), Wheel("zf_1", -2), Wheel("zf_7", 1)},
       0,
       [](CharacterValues&) {}},
      {"the fill buttons",
       {OpenByButton(), Click("Button_Next"), Click("Button_Next"), Click("Button_Priv"),
        Click("full_jn"), Click("full_zf"), Click("full_nl")},
       1,
       [](CharacterValues& v) {
         v.skills.fill(true);
         v.tactics.fill(record::kTacticLevelMax);
         v.abilities = {99, 99, 99, 99};
       }},
      {"full-width digits and signs from an input method in full-width mode",
       {OpenByButton(), Type("Edit_wuli", "９９"), Type("Edit_zhengzhi", "－５"),
        Type("Edit_meili", "＋７")},
       0,
       [](CharacterValues& v) {
         v.abilities[0] = 99;
         v.abilities[2] = -5;
         v.abilities[3] = 7;
       }},
      {"a dropped file",
       {Drop(), Row(2), Type("Edit_zhili", "55")},
       2,
       [](CharacterValues& v) { v.abilities[1] = 55; }},
  };
  return flows;
}

// The languages every flow runs in, and a flow's name in one of them, for the test's trace.
inline constexpr Language kFlowLanguages[] = {Language::Simplified, Language::Traditional};
inline std::string FlowName(const PlayerFlow& flow, Language language) {
  return std::string(flow.name) +
         (language == Language::Traditional ? ", traditional" : ", simplified");
}

// Runs the flow's steps on `file` and clicks the save button.
inline void RunFlow(WindowDriver& driver, const PlayerFlow& flow,
                    const std::filesystem::path& file) {
  for (const FlowStep& step : flow.steps) {
    switch (step.kind) {
      case FlowStep::Kind::OpenByButton:
        driver.OpenByButton(file);
        break;
      case FlowStep::Kind::DropFile:
        driver.DropFile(file);
        break;
      case FlowStep::Kind::Click:
        driver.Click(step.objectName);
        break;
      case FlowStep::Kind::ClickRow:
        driver.ClickRow(step.number);
        break;
      case FlowStep::Kind::Type:
        driver.Type(step.objectName,
                    CurrentLanguage() == Language::Traditional && !step.traditionalText.empty()
                        ? step.traditionalText
                        : step.text);
        break;
      case FlowStep::Kind::Choose:
        driver.Choose(step.objectName, step.number);
        break;
      case FlowStep::Kind::WheelOver:
        driver.WheelOver(step.objectName, step.number);
        break;
    }
  }
  driver.Click("Save_Button");
}

// The file's bytes after the flow: its character changed as the flow says, nothing else.
inline std::vector<std::uint8_t> ExpectedBytes(const PlayerFlow& flow) {
  std::vector<std::uint8_t> bytes = FlowFileBytes();
  const FlowCharacter character = FlowCharacters()[static_cast<std::size_t>(flow.row)];
  CharacterValues values = character.values;
  flow.change(values);
  CharacterRecord record{};
  const auto at = bytes.begin() + layout::SlotOffset(character.slot);
  std::copy_n(at, record.size(), record.begin());
  EncodeRecord(values, record);
  std::copy(record.begin(), record.end(), at);
  return bytes;
}

// Switching the language with a changed character, as the window's menu item will: 關羽's given
// name typed over in simplified, the language switched to traditional by `switchLanguage`
// (which sets it and tells the window), what the window then shows, and the save.
struct SwitchSeen {
  std::vector<std::string> rows;
  std::vector<std::string> names;  // 姓 名 字
  bool changedMark;
  bool operator==(const SwitchSeen&) const = default;
};

inline SwitchSeen RunLanguageSwitch(WindowDriver& driver, const std::filesystem::path& file,
                                    const std::function<void()>& switchLanguage) {
  driver.OpenByButton(file);
  driver.Click("Button_Next");
  driver.Type("last_name", "云");
  switchLanguage();
  SwitchSeen seen{driver.Rows(),
                  {driver.Text("first_name"), driver.Text("last_name"), driver.Text("nick_name")},
                  driver.Title().starts_with("*")};
  driver.Click("Save_Button");
  return seen;
}

// What the window shows after the switch: the file's names in traditional, the typed one as
// it is saved, and still the changed mark.
inline SwitchSeen SeenAfterTheSwitch() {
  return {{"劉備", "關羽", "張飛"}, {"關", "雲", "雲"}, true};
}

// The file after the switch's save: only 關羽's given name changed, to 雲.
inline std::vector<std::uint8_t> BytesAfterTheSwitch() {
  return ExpectedBytes(
      {"the switch", {}, 1, [](CharacterValues& v) { v.given_name = "\xB6\xB3"; }});
}

}  // namespace san8::test
