// The maximum length of the name and ability boxes binds what the user types or pastes, and
// never what the program puts in.
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QToolTip>

#include <memory>
#include <optional>
#include <string>

#include "BasicPlane.h"
#include "CharacterRecord.h"
#include "CodeTables.h"
#include "Keyboard.h"
#include "LimitedLineEdit.h"
#include "MainFormFixture.h"
#include "NameError.h"
#include "NameText.h"
#include "ScopedLanguage.h"

namespace san8::test {
namespace {

struct LimitCase {
  const char* box;
  const char* program;  // put in by the program first; nullptr: the box starts empty
  int backspaces;       // then pressed by the user
  const char* typed;    // then typed key by key
  const char* pasted;   // then pasted; nullptr: nothing
  const char* expected;
  bool selectAll = false;  // the user selects the whole text before typing or pasting
};

const LimitCase kCases[] = {
    // Name boxes count GBK bytes: four, two Chinese characters.
    {"first_name", nullptr, 0, "张飞关", nullptr, "张飞"},
    {"first_name", nullptr, 0, "ab张c", nullptr, "ab张"},
    {"last_name", nullptr, 0, "abcde", nullptr, "abcd"},
    // A character GBK cannot hold is refused.
    {"nick_name", nullptr, 0, "가张", nullptr, "张"},
    // A name the program put in longer than four bytes stands whole, can be shortened, and
    // cannot be lengthened.
    {"first_name", "夏侯惇", 0, "x", nullptr, "夏侯惇"},
    {"first_name", "夏侯惇", 1, "", nullptr, "夏侯"},
    {"first_name", "夏侯惇", 1, "x", nullptr, "夏侯"},
    {"first_name", "夏侯惇", 2, "x", nullptr, "夏x"},
    // A character the program put in that GBK cannot hold may go, but no new one comes.
    {"last_name", "가", 0, "a", nullptr, "가"},
    {"last_name", "가", 1, "a", nullptr, "a"},
    // Ability boxes count characters: three.
    {"Edit_wuli", nullptr, 0, "1234", nullptr, "123"},
    {"Edit_zhili", "-128", 0, "7", nullptr, "-128"},
    {"Edit_zhili", "-128", 1, "", nullptr, "-12"},
    {"Edit_zhili", "-128", 1, "5", nullptr, "-12"},
    {"Edit_zhili", "-128", 2, "5", nullptr, "-15"},
    // A paste is cut to what fits.
    {"first_name", nullptr, 0, "", "关羽张飞", "关羽"},
    {"Edit_meili", nullptr, 0, "", "12345", "123"},
    {"Edit_meili", nullptr, 0, "9", "876", "987"},
    {"nick_name", nullptr, 0, "", "가关가羽", "关羽"},
    // A character with no Big5 form is refused too, typed or pasted; what converts is kept.
    {"first_name", nullptr, 0, "张坂", nullptr, "张"},
    {"last_name", nullptr, 0, "", "坂关钎羽", "关羽"},
    // "€" is one byte in the system's GBK, 0x80, which is no Big5: refused as well.
    {"last_name", nullptr, 0, "张€", nullptr, "张"},
    {"first_name", nullptr, 0, "", "关€羽", "关羽"},
    {"nick_name", nullptr, 0, "a€b", nullptr, "ab"},
    // So is a control character pasted from elsewhere: a tab or line break is no name.
    {"first_name", nullptr, 0, "", "关\t羽", "关羽"},
    {"nick_name", nullptr, 0, "", "a\nb", "ab"},
    // Over a selection, what converts replaces it; when nothing converts, the text stays.
    {"first_name", "云", 0, "坂", nullptr, "云", true},
    {"last_name", "关", 0, "", "坂钎", "关", true},
    {"nick_name", "云长", 0, "", "坂羽", "羽", true},
    {"first_name", "夏侯惇", 0, "x", nullptr, "x", true},
    // An input method in full-width mode: its digits and signs come in as ASCII, and count as
    // one character each.
    {"Edit_wuli", nullptr, 0, "９９", nullptr, "99"},
    {"Edit_wuli", nullptr, 0, "１２３４", nullptr, "123"},
    {"Edit_zhili", nullptr, 0, "", "－１２８", "-12"},
    {"Edit_meili", nullptr, 0, "＄", "６４", "$64"},
    {"Edit_zhengzhi", "5", 0, "０", nullptr, "50"},
    {"Edit_wuli", "73", 0, "", "１００", "100", true},
    // Only digits and signs: a full-width letter is typed as it is, for the save to refuse.
    {"Edit_wuli", nullptr, 0, "ｘ１", nullptr, "ｘ1"},
};

using EditBoxLimitTest = MainFormFixture;

TEST_F(EditBoxLimitTest, TypingAndPastingStopAtTheLimit) {
  for (const LimitCase& c : kCases) {
    SCOPED_TRACE(std::string(c.box) + " program=" + (c.program ? c.program : "-") +
                 " backspaces=" + std::to_string(c.backspaces) + " typed=" + c.typed +
                 " pasted=" + (c.pasted ? c.pasted : "-") + (c.selectAll ? " selected" : ""));
    auto* box = Find<LimitedLineEdit>(QString::fromLatin1(c.box));
    ASSERT_NE(box, nullptr);
    box->SetProgramText(c.program ? QString::fromUtf8(c.program) : QString());
    ASSERT_EQ(box->text(), c.program ? QString::fromUtf8(c.program) : QString());
    QTest::keyClick(box, Qt::Key_End);
    if (c.selectAll) box->selectAll();
    for (int i = 0; i < c.backspaces; ++i) QTest::keyClick(box, Qt::Key_Backspace);
    Keyboard::Type(box, QString::fromUtf8(c.typed));
    if (c.pasted) {
      QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
      QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
    EXPECT_EQ(box->text(), QString::fromUtf8(c.expected));
  }
}

TEST_F(EditBoxLimitTest, AnInputMethodsFullWidthDigitsComeInAsAscii) {
  auto* box = Find<LimitedLineEdit>(QStringLiteral("Edit_wuli"));
  ASSERT_NE(box, nullptr);
  box->SetProgramText(QString());
  box->setFocus();
  // What an input method in full-width mode sends: its composition, then the result.
  QInputMethodEvent composing(QStringLiteral("９"), {});
  QCoreApplication::sendEvent(box, &composing);
  QInputMethodEvent result;
  result.setCommitString(QStringLiteral("９９"));
  QCoreApplication::sendEvent(box, &result);
  EXPECT_EQ(box->text(), QStringLiteral("99"));
  EXPECT_EQ(box->cursorPosition(), 2);
  // Three characters, however they were typed.
  QInputMethodEvent more;
  more.setCommitString(QStringLiteral("－１"));
  QCoreApplication::sendEvent(box, &more);
  EXPECT_EQ(box->text(), QStringLiteral("99-"));
}

TEST_F(EditBoxLimitTest, ARefusedCharacterIsExplainedBesideTheBoxWithoutStoppingTheTyping) {
  auto* box = Find<LimitedLineEdit>(QStringLiteral("last_name"));
  ASSERT_NE(box, nullptr);
  box->setFocus();
  Keyboard::Type(box, QStringLiteral("坂"));
  EXPECT_EQ(box->text(), QString());
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), QStringLiteral("“坂”在繁体（Big5）中没有对应的字，游戏里无法显示"));
  // No box to click away: the next key goes on into the box.
  EXPECT_TRUE(display_.shown.empty());
  Keyboard::Type(box, QStringLiteral("关"));
  EXPECT_EQ(box->text(), QStringLiteral("关"));

  // A character that merely does not fit is no news.
  QToolTip::hideText();
  for (int i = 0; i < 100 && QToolTip::isVisible(); ++i) QTest::qWait(10);
  ASSERT_FALSE(QToolTip::isVisible());
  Keyboard::Type(box, QStringLiteral("羽关"));
  EXPECT_EQ(box->text(), QStringLiteral("关羽"));
  EXPECT_FALSE(QToolTip::isVisible());

  // So is "€", which the system's GBK holds as one byte that is no Big5.
  box->clear();
  Keyboard::Type(box, QStringLiteral("€"));
  EXPECT_EQ(box->text(), QString());
  EXPECT_EQ(QToolTip::text(), QStringLiteral("“€”在繁体（Big5）中没有对应的字，游戏里无法显示"));

  // Hangul is told too, with its own reason.
  box->clear();
  Keyboard::Type(box, QStringLiteral("가"));
  EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("“가”不是简体中文")))
      << QToolTip::text().toStdString();
}

// In traditional mode the box takes the game's own characters, counted in Big5 bytes, and says
// in traditional Chinese why it leaves one out.
TEST_F(EditBoxLimitTest, InTraditionalABoxTakesBig5AndRefusesTheRest) {
  const ScopedLanguage traditional(Language::Traditional);
  auto* box = Find<LimitedLineEdit>(QStringLiteral("last_name"));
  ASSERT_NE(box, nullptr);
  box->setFocus();
  Keyboard::Type(box, QStringLiteral("这"));
  EXPECT_EQ(box->text(), QString());
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), QStringLiteral("「这」不是繁體中文（Big5）裡的字，遊戲裡無法顯示"));
  Keyboard::Type(box, QStringLiteral("諸葛亮"));
  EXPECT_EQ(box->text(), QStringLiteral("諸葛"));
  // Pasted, the characters Big5 has come in, in order.
  box->clear();
  QGuiApplication::clipboard()->setText(QStringLiteral("趙这雲"));
  box->paste();
  EXPECT_EQ(box->text(), QStringLiteral("趙雲"));
}

// Every character of the Basic Multilingual Plane typed alone into a name box over the tables
// that ship: what the box takes, the save writes as ASCII and Big5 bytes only.
TEST(NameBoxScanTest, NothingTheBoxTakesSavesAsOtherThanAsciiOrBig5) {
  OpenCodeTables({SAN8_TABLE_DIR});
  std::unique_ptr<LimitedLineEdit> box(
      LimitedLineEdit::NameBox(static_cast<int>(record::kMaxNameBytes), nullptr));
  const QValidator* validator = box->validator();
  std::size_t taken = 0;
  for (char32_t c = 1; c <= 0xFFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    QString input = QString::fromUcs4(&c, 1);
    int pos = static_cast<int>(input.size());
    if (validator->validate(input, pos) != QValidator::Acceptable || input.isEmpty()) continue;
    ++taken;
    std::string bytes;
    try {
      bytes = NameText::ToBig5(input.toStdString(), std::nullopt, "名");
    } catch (const NameError& error) {
      ADD_FAILURE() << "taken but not saved: U+" << std::hex << static_cast<unsigned>(c);
      continue;
    }
    if (!AsciiOrBig5(bytes)) {
      ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c) << " saves as no Big5";
    }
  }
  // GB2312's hanzi at least come in.
  EXPECT_GT(taken, 7000u);
  OpenCodeTables({});
}

}  // namespace
}  // namespace san8::test
