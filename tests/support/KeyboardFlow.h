#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "BinaryFile.h"
#include "PlayerFlows.h"

namespace san8::test {

enum class FlowKey { Tab, BackTab, Up, Down, Left, Right, Space };

// Works a window by the keyboard alone: keys go where the keyboard is, as a player's do.
class KeyboardDriver {
 public:
  virtual ~KeyboardDriver() = default;
  // The only file the open flow finds, so Ctrl+O opens it without the dialog.
  virtual void OfferFile(const std::filesystem::path& file) = 0;
  virtual void Press(FlowKey key) = 0;
  // Ctrl and a capital letter.
  virtual void Ctrl(char letter) = 0;
  // Ctrl+Shift and a capital letter; a question it brings up is answered with Enter.
  virtual void CtrlShift(char letter) = 0;
  // Characters typed where the keyboard is, as an input method hands them over.
  virtual void TypeChars(const std::string& utf8) = 0;
  // The objectName of the control the keyboard is on.
  virtual std::string KeyboardOn() = 0;
};

// A player who never touches the mouse: Ctrl+O, down the list to 關羽, Tab to the given name
// and 云 typed over it, on to the skills (猛将 chosen, the third dropped), a tactic a level up,
// 武力 88, Ctrl+S. Returns where the keyboard was at each step that moves it.
inline std::vector<std::string> RunKeyboardFlow(KeyboardDriver& driver,
                                                const std::filesystem::path& file) {
  std::vector<std::string> on;
  const auto note = [&] { on.push_back(driver.KeyboardOn()); };
  driver.OfferFile(file);
  driver.Ctrl('O');
  note();
  driver.Press(FlowKey::Down);
  driver.Press(FlowKey::Tab);
  note();
  driver.Press(FlowKey::Tab);
  driver.TypeChars("云");
  driver.Press(FlowKey::Tab);
  driver.Press(FlowKey::Tab);
  note();
  driver.Press(FlowKey::Space);
  driver.Press(FlowKey::Right);
  driver.Press(FlowKey::Right);
  note();
  driver.Press(FlowKey::Space);
  driver.Press(FlowKey::Tab);
  note();
  driver.Press(FlowKey::Down);
  // Past the other tactics and the three 全满 to 武力.
  for (int i = 0; i < 14 + 3 + 1; ++i) driver.Press(FlowKey::Tab);
  note();
  driver.TypeChars("88");
  driver.Ctrl('S');
  return on;
}

// Ctrl+O, down to 關羽, Shift+Tab back to 武力, 55, Ctrl+S; Tab on to the list (in a text box
// Ctrl+Z is the box's own), Ctrl+Z, Ctrl+Y. The file after the save, the undo and the redo.
inline std::vector<std::vector<std::uint8_t>> RunUndoFlow(KeyboardDriver& driver,
                                                          const std::filesystem::path& file) {
  std::vector<std::vector<std::uint8_t>> seen;
  driver.OfferFile(file);
  driver.Ctrl('O');
  driver.Press(FlowKey::Down);
  for (int i = 0; i < 4; ++i) driver.Press(FlowKey::BackTab);
  driver.TypeChars("55");
  driver.Ctrl('S');
  seen.push_back(BinaryFile::Read(file));
  for (int i = 0; i < 4; ++i) driver.Press(FlowKey::Tab);
  driver.Ctrl('Z');
  seen.push_back(BinaryFile::Read(file));
  driver.Ctrl('Y');
  seen.push_back(BinaryFile::Read(file));
  return seen;
}

inline std::vector<std::vector<std::uint8_t>> BytesOfTheUndoFlow() {
  const std::vector<std::uint8_t> saved =
      ExpectedBytes({"undo", {}, 1, [](CharacterValues& v) { v.abilities[0] = 55; }});
  return {saved, FlowFileBytes(), saved};
}

// Ctrl+O (劉備 shown), Ctrl+Shift+C, Down to 關羽, Ctrl+Shift+V and Enter (the question's
// default pastes), Ctrl+Z, Ctrl+Y. The file after the paste, the undo and the redo.
inline std::vector<std::vector<std::uint8_t>> RunCopyPasteFlow(KeyboardDriver& driver,
                                                               const std::filesystem::path& file) {
  std::vector<std::vector<std::uint8_t>> seen;
  driver.OfferFile(file);
  driver.Ctrl('O');
  driver.CtrlShift('C');
  driver.Press(FlowKey::Down);
  driver.CtrlShift('V');
  seen.push_back(BinaryFile::Read(file));
  driver.Ctrl('Z');
  seen.push_back(BinaryFile::Read(file));
  driver.Ctrl('Y');
  seen.push_back(BinaryFile::Read(file));
  return seen;
}

// 劉備's names, abilities, skills and tactics on 關羽's slot, its other bytes 關羽's.
inline std::vector<std::vector<std::uint8_t>> BytesOfTheCopyPasteFlow() {
  const std::vector<std::uint8_t> pasted =
      ExpectedBytes({"paste", {}, 1, [](CharacterValues& v) { v = FlowCharacters()[0].values; }});
  return {pasted, FlowFileBytes(), pasted};
}

inline std::vector<std::string> KeyboardFlowStops() {
  return {"StringGrid", "first_name", "jn_1", "jn_3", "zf_1", "Edit_wuli"};
}

// The file after the keyboard flow: only 關羽 changed, as the flow says.
inline std::vector<std::uint8_t> BytesAfterTheKeyboardFlow() {
  return ExpectedBytes({"keyboard", {}, 1, [](CharacterValues& v) {
                          v.given_name = "\xB6\xB3";
                          v.skills[0] = !v.skills[0];
                          v.skills[2] = !v.skills[2];
                          v.tactics[0] += 1;
                          v.abilities[0] = 88;
                        }});
}

}  // namespace san8::test
