// 编辑 → 复制人物 / 粘贴人物: characters as tab-separated text on the clipboard, pasted onto
// others as one change of the history, with the other bytes of each record the target's.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BinaryFile.h"
#include "CharacterClipboard.h"
#include "CodeTables.h"
#include "EditorFlowTest.h"
#include "PlayerFlows.h"
#include "ScopedLanguage.h"

namespace san8::test {
namespace {

using form::Command;

// Bytes of each record the editor does not interpret, made to differ from slot to slot.
std::vector<std::uint8_t> MarkedFlowFile() {
  std::vector<std::uint8_t> bytes = FlowFileBytes();
  for (const FlowCharacter& character : FlowCharacters()) {
    const auto at = static_cast<std::size_t>(SaveFileFixture::SlotOffset(character.slot));
    for (std::size_t i = 41; i < 62; ++i)
      bytes[at + i] = static_cast<std::uint8_t>(character.slot + i);
    for (std::size_t i = 128; i < 148; ++i) bytes[at + i] = static_cast<std::uint8_t>(200 - i);
  }
  return bytes;
}

class CharacterPasteTest : public EditorFlowTest {
 protected:
  CharacterPasteTest() {
    OpenCodeTables({SAN8_TABLE_DIR});
    file = folder.Write("svd_sys.sav", MarkedFlowFile());
    OpenAsCandidate(file);
    state.StringGridClick();
  }
  ~CharacterPasteTest() override { OpenCodeTables({}); }

  std::vector<std::uint8_t> OnDisk() const { return BinaryFile::Read(file); }
  static std::size_t At(std::int32_t slot) {
    return static_cast<std::size_t>(SaveFileFixture::SlotOffset(slot));
  }
  // The file with `slot`'s shown fields set to `values`, every other byte as it was.
  static std::vector<std::uint8_t> With(std::vector<std::uint8_t> bytes, std::int32_t slot,
                                        const CharacterValues& values) {
    CharacterRecord record{};
    std::copy_n(bytes.begin() + static_cast<long>(At(slot)), record.size(), record.begin());
    EncodeRecord(values, record);
    std::copy(record.begin(), record.end(), bytes.begin() + static_cast<long>(At(slot)));
    return bytes;
  }
  void Row(int row) { view.ClickRow(row); }

  ScopedLanguage language{Language::Simplified};
  std::filesystem::path file;
};

TEST_F(CharacterPasteTest, ACharacterCopiedAndPastedOntoAnotherIsUndoneAndDoneAgain) {
  const std::vector<std::uint8_t> original = OnDisk();
  EXPECT_TRUE(view.enabled[Command::CopyCharacter]);
  EXPECT_TRUE(view.enabled[Command::PasteCharacter]);
  // 刘备 copied: the roster's header and one row, parted by tabs.
  state.CopyCharacterClick();
  const std::string header = view.clipboard.substr(0, view.clipboard.find("\r\n"));
  EXPECT_TRUE(header.starts_with("slot\t姓\t名\t字\t武力\t智力\t政治\t魅力\t猛将\t")) << header;
  EXPECT_NE(view.clipboard.find("\r\n3\t刘\t备\t长\t73\t78\t80\t99\t1\t0\t"), std::string::npos)
      << view.clipboard;

  Row(1);  // 关羽
  view.changeAnswers = {true};
  state.PasteCharacterClick();
  ASSERT_EQ(view.changeQuestions.size(), 1u);
  const FakeEditorView::ChangeQuestion& asked = view.changeQuestions[0];
  EXPECT_EQ(asked.button, TextId::PasteButton);
  EXPECT_TRUE(asked.changeIsDefault);
  EXPECT_NE(asked.text.find("关羽：姓 关 → 刘；名 羽 → 备；字 云 → 长；武力 97 → 73"),
            std::string::npos)
      << asked.text;

  // Slot 7 holds 刘备's shown values over its own other bytes.
  const std::vector<std::uint8_t> pasted = With(original, 7, FlowCharacters()[0].values);
  EXPECT_EQ(OnDisk(), pasted);
  EXPECT_EQ(view.rows[1], "刘备");
  EXPECT_EQ(view.abilityTexts[0], "73");
  EXPECT_EQ(view.menuCaptions[Command::Undo], "撤销 粘贴到「关羽」(&U)");

  state.UndoClick();
  EXPECT_EQ(OnDisk(), original);
  EXPECT_EQ(view.rows[1], "关羽");
  EXPECT_EQ(view.abilityTexts[0], "97");
  state.RedoClick();
  EXPECT_EQ(OnDisk(), pasted);
}

TEST_F(CharacterPasteTest, ManyRowsOntoManySlotsAreOneStep) {
  const std::vector<std::uint8_t> original = OnDisk();
  // As a spreadsheet copies cells: tabs, only some columns, the slot column left out.
  const std::string table = "武力\t猛将\r\n100\t1\r\n101\t1\r\n";
  view.changeAnswers = {true};
  state.PasteOnto(table, {3, 7, 9});
  ASSERT_EQ(view.changeQuestions.size(), 1u);
  EXPECT_NE(view.changeQuestions[0].text.find("表格里只有 2 个人物"), std::string::npos)
      << view.changeQuestions[0].text;
  CharacterValues liu = FlowCharacters()[0].values;
  liu.abilities[0] = 100;
  liu.skills[0] = true;
  CharacterValues guan = FlowCharacters()[1].values;
  guan.abilities[0] = 101;  // stored as the game's highest, 100
  guan.skills[0] = true;
  const std::vector<std::uint8_t> pasted = With(With(original, 3, liu), 7, guan);
  EXPECT_EQ(OnDisk(), pasted);
  EXPECT_EQ(view.menuCaptions[Command::Undo], "撤销 粘贴人物（2 个人物）(&U)");
  state.UndoClick();
  EXPECT_EQ(OnDisk(), original);
}

TEST_F(CharacterPasteTest, TextThatCannotBePastedIsNamedAndNothingIsWritten) {
  const std::string header = "slot,姓,武力\r\n";
  std::string tenThousand = header;
  for (int i = 0; i < 10000; ++i) tenThousand += "3,刘," + std::to_string(i % 100) + "\r\n";
  std::string wide = "slot";
  for (int i = 0; i < 200; ++i) wide += ",c" + std::to_string(i);
  const struct {
    const char* what;
    std::string text;
    const char* reason;  // words of the error, or of the notice when `notice`
    bool notice = false;
  } cases[] = {
      {"empty", "  \r\n", "剪贴板里没有文字", true},
      {"headers alone", header, "只有表头", true},
      {"binary", std::string("slot,姓\r\n3,\xFF\xFE\x00\x01", 14), "0xFF"},
      {"200 columns", wide + "\r\n" + wide, "c0"},
      {"a formula as an ability", header + "3,刘,=1+1\r\n", "=1+1"},
      {"a name Big5 cannot hold", header + "3,𠀀,50\r\n", "姓"},
      {"a name too long", header + "3,欧阳欧阳欧,50\r\n", "欧阳欧阳欧"},
  };
  const std::vector<std::uint8_t> original = OnDisk();
  for (const auto& c : cases) {
    view.errors.clear();
    view.notices.clear();
    view.clipboard = c.text;
    try {
      state.PasteCharacterClick();
      ASSERT_TRUE(c.notice) << c.what;
      ASSERT_EQ(view.notices.size(), 1u) << c.what;
      EXPECT_NE(view.notices[0].find(c.reason), std::string::npos) << c.what << view.notices[0];
    } catch (const FileError& error) {
      EXPECT_FALSE(c.notice) << c.what;
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos)
          << c.what << ": " << error.what();
    }
    EXPECT_EQ(OnDisk(), original) << c.what;
    EXPECT_TRUE(view.changeQuestions.empty()) << c.what;
  }
  EXPECT_FALSE(view.enabled[Command::Undo]);

  // Ten thousand lines onto one character: asked, the first one only.
  view.clipboard = tenThousand;
  view.changeAnswers = {false};
  state.PasteCharacterClick();
  ASSERT_EQ(view.changeQuestions.size(), 1u);
  EXPECT_NE(view.changeQuestions[0].text.find("表格里有 10000 个人物，只用前 1 个"),
            std::string::npos);
  EXPECT_EQ(OnDisk(), original);  // 取消
}

TEST_F(CharacterPasteTest, APasteOverAChangeOfTheGameIsRefusedWithTheHistoryUnchanged) {
  const std::vector<std::uint8_t> original = OnDisk();
  view.clipboard = "slot,武力\r\n0,55\r\n";
  std::vector<std::uint8_t> rewritten = original;
  rewritten[At(3) + 38] = 12;  // the game changes 刘备's 智力 while the player reads the question
  view.whileConfirming = [&] { BinaryFile::Write(file, rewritten); };
  view.changeAnswers = {true};
  EXPECT_THROW(state.PasteCharacterClick(), FileError);
  EXPECT_EQ(OnDisk(), rewritten);
  EXPECT_FALSE(view.enabled[Command::Undo]);
}

TEST_F(CharacterPasteTest, AChangedCharacterIsAskedAboutBeforeAPasteOntoIt) {
  const std::vector<std::uint8_t> original = OnDisk();
  view.SetAbilityText(1, "11");
  state.PanelEdited();
  view.clipboard = "slot,武力\r\n0,55\r\n";
  view.answers = {UnsavedAnswer::Cancel};
  state.PasteCharacterClick();
  EXPECT_EQ(OnDisk(), original);
  EXPECT_TRUE(view.changeQuestions.empty());

  view.answers = {UnsavedAnswer::DontSave};
  view.changeAnswers = {true};
  state.PasteCharacterClick();
  CharacterValues liu = FlowCharacters()[0].values;
  liu.abilities[0] = 55;
  EXPECT_EQ(OnDisk(), With(original, 3, liu));
  EXPECT_EQ(view.abilityTexts[1], "78");  // the dropped edit is gone
  EXPECT_FALSE(view.changedMark);
}

TEST_F(CharacterPasteTest, TraditionalTextPastesInTraditionalMode) {
  const std::vector<std::uint8_t> original = OnDisk();
  state.CopyCharacterClick();  // 刘备, simplified
  ScopedLanguage traditional(Language::Traditional);
  state.LanguageChanged();
  // Copied in traditional: headers and names in the game's own characters.
  const std::string simplified = view.clipboard;
  Row(2);  // 張飛
  state.CopyCharacterClick();
  EXPECT_NE(view.clipboard.find("\t張\t飛\t"), std::string::npos) << view.clipboard;
  EXPECT_NE(view.clipboard.find("\t武力\t"), std::string::npos);
  Row(1);
  view.changeAnswers = {true};
  state.PasteCharacterClick();  // 張飛 onto 關羽
  EXPECT_EQ(OnDisk(), With(original, 7, FlowCharacters()[2].values));
  EXPECT_NE(view.changeQuestions[0].text.find("關羽：姓 關 → 張"), std::string::npos)
      << view.changeQuestions[0].text;
  // What was copied in simplified pastes in traditional too, its names read as its headers are
  // written; a table whose headers are the same in both is read in the window's script.
  view.clipboard = simplified;
  view.changeAnswers = {true};
  state.PasteCharacterClick();  // 劉備 onto slot 7
  EXPECT_EQ(OnDisk(), With(original, 7, FlowCharacters()[0].values));
  view.clipboard = "slot\t姓\r\n0\t刘\r\n";
  EXPECT_THROW(state.PasteCharacterClick(), FileError);
  EXPECT_EQ(OnDisk(), With(original, 7, FlowCharacters()[0].values));
}

}  // namespace
}  // namespace san8::test
