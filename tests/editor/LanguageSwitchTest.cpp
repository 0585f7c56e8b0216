// Switching between simplified and traditional while a file is open: the list and the panel
// speak the new language, and nothing the player changed is lost or made up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BackupCatalog.h"
#include "CodeTables.h"
#include "EditorFlowTest.h"
#include "GameCodes.h"
#include "NameText.h"
#include "OpenTexts.h"
#include "OtherFormLeft.h"
#include "PlayerFlows.h"
#include "RestoreTexts.h"
#include "ScopedLanguage.h"

namespace san8::test {
namespace {

using NameBoxes = std::array<std::string, 3>;
using ListTexts = std::vector<std::string>;

// The flows' file (劉備, 關羽, 張飛) with the shipped tables.
class LanguageSwitchTest : public EditorFlowTest {
 protected:
  LanguageSwitchTest() {
    OpenCodeTables({SAN8_TABLE_DIR});
    file = folder.Write("svd_sys.sav", FlowFileBytes());
  }
  ~LanguageSwitchTest() override { OpenCodeTables({}); }

  void Switch(Language language) {
    SetCurrentLanguage(language);
    state.LanguageChanged();
  }

  // The character of a list row as the file holds it now.
  CharacterValues Saved(int row) const {
    const Bytes bytes = BinaryFile::Read(file);
    const std::int32_t slot = FlowCharacters()[static_cast<std::size_t>(row)].slot;
    return DecodeBytes(bytes, SaveFileFixture::SlotOffset(slot));
  }

  ScopedLanguage language{Language::Simplified};
  std::filesystem::path file;
};

TEST_F(LanguageSwitchTest, AChangedCharacterIsKeptAndTheRestIsShownInTheNewLanguage) {
  OpenAsCandidate(file);
  EXPECT_EQ(view.rows, (ListTexts{"刘备", "关羽", "张飞"}));
  view.ClickRow(1);
  EXPECT_EQ(view.names, (NameBoxes{"关", "羽", "云"}));
  // 羽 typed over with 云 (simplified, as this mode takes it), and an ability.
  view.names[1] = "云";
  view.abilityTexts[0] = "90";
  view.Edited();
  ASSERT_TRUE(view.changedMark);
  const std::vector<bool> marks = view.marks;

  Switch(Language::Traditional);
  EXPECT_EQ(view.rows, (ListTexts{"劉備", "關羽", "張飛"}));
  EXPECT_EQ(view.selectedRow, 1);
  EXPECT_EQ(state.position(), 1);
  // The untouched names show the file's characters, the changed one what a save stores.
  EXPECT_EQ(view.names, (NameBoxes{"關", "雲", "雲"}));
  EXPECT_EQ(view.abilityTexts[0], "90");
  EXPECT_TRUE(state.Changed());
  EXPECT_EQ(view.marks, marks) << "the mark went off and on";
  // The status line too says it again in the new language.
  EXPECT_EQ(view.status, "目前開啟的檔案：svd_sys.sav  (2/3)  已修改");

  // Asked about by the name the list now shows, and saved as changed.
  view.answers = {UnsavedAnswer::Save};
  state.Button_NextClick();
  EXPECT_EQ(view.asked, std::vector<std::string>{"關羽"});
  // The restore dialog names the character that differs, as the file now has it, in the new
  // language.
  view.choices = {std::nullopt};
  state.RestoreClick();
  ASSERT_EQ(view.offered.size(), 1u);
  ASSERT_FALSE(view.offered[0].empty());
  EXPECT_EQ(BackupCatalog::DifferenceText(view.offered[0][0]), "1 人不同：關雲");
  CharacterValues expected = FlowCharacters()[1].values;
  expected.given_name = "\xB6\xB3";  // 雲
  expected.abilities[0] = 90;
  EXPECT_EQ(Saved(1), expected);
  EXPECT_EQ(view.names, (NameBoxes{"張", "飛", "翼"}));
}

TEST_F(LanguageSwitchTest, MessagesAndQuestionsAreInTheLanguageOfTheRun) {
  SetCurrentLanguage(Language::Traditional);
  // A file that is not there: the message and the status line's tool tip.
  state.OpenFile(folder.path() / "missing.sav");
  ASSERT_EQ(view.problems.size(), 1u);
  const std::string message = OpenTexts::Message(view.problems[0]);
  EXPECT_TRUE(message.starts_with("無法開啟檔案「missing.sav」")) << message;
  EXPECT_EQ(OtherFormLeftIn(message, Language::Traditional), "") << message;
  EXPECT_TRUE(view.statusToolTip.ends_with("：檔案不存在")) << view.statusToolTip;

  // A save makes the oldest backup; the question about going back to it.
  OpenAsCandidate(file);
  view.ClickRow(0);
  view.abilityTexts[0] = "50";
  view.Edited();
  state.Save_ButtonClick();
  view.choices = {std::string("svd_sys.sav.bak")};
  view.confirmations = {false};
  state.RestoreClick();
  ASSERT_EQ(view.confirmed.size(), 1u);
  const std::string question = RestoreTexts::Question(view.confirmed[0]);
  EXPECT_TRUE(question.starts_with("要把存檔還原為 ")) << question;
  EXPECT_NE(question.find("（最早的狀態）"), std::string::npos) << question;
  EXPECT_NE(question.find("1 人不同：劉備"), std::string::npos) << question;
  EXPECT_EQ(OtherFormLeftIn(question, Language::Traditional), "") << question;
}

TEST_F(LanguageSwitchTest, ANameTypedInTraditionalSurvivesTheWayBack) {
  SetCurrentLanguage(Language::Traditional);
  OpenAsCandidate(file);
  EXPECT_EQ(view.rows, (ListTexts{"劉備", "關羽", "張飛"}));
  view.ClickRow(2);
  view.names = {"趙", "雲", "子龍"};
  view.Edited();

  Switch(Language::Simplified);
  EXPECT_EQ(view.rows, (ListTexts{"刘备", "关羽", "张飞"}));
  EXPECT_EQ(view.names, (NameBoxes{"赵", "云", "子龙"}));
  EXPECT_TRUE(state.Changed());
  state.Save_ButtonClick();
  CharacterValues expected = FlowCharacters()[2].values;
  expected.surname = "\xBB\xAF";
  expected.given_name = "\xB6\xB3";
  expected.courtesy_name = "\xA4\x6C\xC0\x73";
  EXPECT_EQ(Saved(2), expected);
  EXPECT_FALSE(state.Changed());

  // Saved, then switched: the names are what was saved, and unchanged.
  Switch(Language::Traditional);
  EXPECT_EQ(view.names, (NameBoxes{"趙", "雲", "子龍"}));
  EXPECT_FALSE(state.Changed());
  EXPECT_EQ(view.rows[2], "趙雲") << "the list shows the name as saved";
}

TEST_F(LanguageSwitchTest, AnUntouchedNameKeepsItsOwnBytesWhateverTheyAre) {
  // 十 by its twin code, and a pair that is no character.
  Bytes bytes = BinaryFile::Read(file);
  const long start = SaveFileFixture::SlotOffset(FlowCharacters()[0].slot);
  CharacterRecord record = RecordOf(bytes, start);
  CharacterValues odd = FlowCharacters()[0].values;
  odd.surname = "\xA2\xCC";
  odd.given_name = "\xA3\xC0";
  EncodeRecord(odd, record);
  std::copy(record.begin(), record.end(), bytes.begin() + start);
  BinaryFile::Write(file, bytes);

  OpenAsCandidate(file);
  Switch(Language::Traditional);
  EXPECT_EQ(view.names, (NameBoxes{"十", "\xEF\xBF\xBD", "長"}));
  EXPECT_FALSE(state.Changed());
  EXPECT_TRUE(view.marks.empty());
  Switch(Language::Simplified);
  Switch(Language::Traditional);
  EXPECT_FALSE(state.Changed());

  view.abilityTexts[1] = "77";
  view.Edited();
  state.Save_ButtonClick();
  odd.abilities[1] = 77;
  EXPECT_EQ(Saved(0), odd);
  // In a name typed anew, 十 is stored by its standard code.
  view.names[0] = "十十";
  EXPECT_EQ(view.CollectValues().surname, "\xA4\x51\xA4\x51");
}

// A switch shows what the save would store, never the text converted between the scripts: for
// every character the game can hold, typed in either script, the bytes stay those of what was
// typed and the way back shows the text as typed.
TEST_F(LanguageSwitchTest, EveryCharacterTypedKeepsItsBytesAndItsTextAcrossSwitches) {
  OpenAsCandidate(file);
  struct Way {
    Language typedIn;
    Language other;
  };
  for (const Way way : {Way{Language::Traditional, Language::Simplified},
                        Way{Language::Simplified, Language::Traditional}}) {
    Switch(way.typedIn);
    // What this script cannot store is refused at the box and never reaches a switch.
    std::vector<std::string> typeable;
    for (const std::string& code : GameCodes()) {
      const std::string typed = NameText::Show(code, way.typedIn);
      if (!NameText::FirstRefusal(typed, way.typedIn)) typeable.push_back(typed);
    }
    // Nearly every code has a character in either script.
    EXPECT_GT(typeable.size(), 13000u);
    // Two characters in each of the three boxes at a time: the conversions are what cost.
    for (std::size_t at = 0; at < typeable.size(); at += 6) {
      NameBoxes typed;
      for (std::size_t i = at; i < std::min(at + 6, typeable.size()); ++i) {
        typed[(i - at) / 2] += typeable[i];
      }
      SCOPED_TRACE(typed[0] + " " + typed[1] + " " + typed[2]);
      view.names = typed;
      view.Edited();
      const CharacterValues before = view.CollectValues();
      Switch(way.other);
      const CharacterValues across = view.CollectValues();
      ASSERT_EQ(across, before);
      EXPECT_EQ(view.names, (NameBoxes{NameText::Show(before.surname, way.other),
                                       NameText::Show(before.given_name, way.other),
                                       NameText::Show(before.courtesy_name, way.other)}));
      Switch(way.typedIn);
      ASSERT_EQ(view.names, typed);
      ASSERT_EQ(view.CollectValues(), before);
    }
  }
}

// The reported case: 余 and 岳 typed in traditional were saved as 餘 and 嶽 after a switch.
TEST_F(LanguageSwitchTest, ANameTypedInTraditionalIsSavedAsTypedAfterASwitch) {
  SetCurrentLanguage(Language::Traditional);
  OpenAsCandidate(file);
  view.names[0] = "余";
  view.names[1] = "岳";
  view.Edited();
  Switch(Language::Simplified);
  Switch(Language::Traditional);
  EXPECT_EQ(view.names[0], "余");
  EXPECT_EQ(view.names[1], "岳");
  Switch(Language::Simplified);
  state.Save_ButtonClick();
  EXPECT_EQ(Saved(0).surname, "\xA7\x45");
  EXPECT_EQ(Saved(0).given_name, "\xA9\xA8");
}

TEST_F(LanguageSwitchTest, ANameThatCannotBeStoredStaysAsTypedAndChanged) {
  OpenAsCandidate(file);
  // A box would refuse it; whatever reaches the panel is kept all the same.
  view.names[0] = "坂";
  view.Edited();
  ASSERT_TRUE(state.Changed());
  Switch(Language::Traditional);
  EXPECT_EQ(view.names, (NameBoxes{"坂", "備", "長"}));
  EXPECT_TRUE(state.Changed());
}

TEST_F(LanguageSwitchTest, WithNothingOpenOrNothingChangedNothingIsAsked) {
  Switch(Language::Traditional);
  EXPECT_EQ(view.rows, ListTexts{""});
  EXPECT_EQ(view.names, (NameBoxes{"", "", ""}));
  EXPECT_FALSE(state.Changed());

  OpenAsCandidate(file);
  Switch(Language::Simplified);
  EXPECT_EQ(view.selectedRow, 0);
  state.Button_NextClick();
  EXPECT_TRUE(view.asked.empty());
  EXPECT_TRUE(view.marks.empty());
  EXPECT_EQ(view.names, (NameBoxes{"关", "羽", "云"}));
}

}  // namespace
}  // namespace san8::test
