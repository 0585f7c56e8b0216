// A read-only file named to the window: its own question box, answered by its buttons and keys,
// and what each answer leaves in the window; and the box that says why a file did not open.
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>

#include "BinaryFile.h"
#include "EditorApplication.h"
#include "MainFormFixture.h"
#include "ModalBox.h"
#include "OpenTexts.h"
#include "QtPath.h"
#include "MessageBoxQuestions.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;

// One way to answer the box and the outcome it must have. Several ways may lead to the same
// answer, so the checks go by the answer and the label only names the way.
struct ReadOnlyBoxCase {
  // Becomes the end of the test's name, so it must be unique and hold only ASCII letters, digits
  // and underscores, as gtest demands.
  const char* label;
  std::function<void(QMessageBox&)> act;
  ReadOnlyAnswer answer;
};

// gtest finds this through the type's namespace, so it has to stay beside the struct. Without it a
// failure would print the case as raw bytes.
void PrintTo(const ReadOnlyBoxCase& c, std::ostream* out) { *out << c.label; }

class ReadOnlyWindowTest : public MainFormFixture, public ::testing::WithParamInterface<ReadOnlyBoxCase> {
 protected:
  // The file has the same name and bytes as the fixture's own, in a folder of its own. It is
  // written first and loses its write permission after, since the other order would make the write
  // fail.
  ReadOnlyWindowTest() {
    named_ = root_ / "只读" / "svd_sys.sav";
    fs::create_directories(named_.parent_path());
    BinaryFile::Write(named_, original_);
    fs::permissions(named_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  // The permission is added to whatever is there, so a file the test already made writable is left
  // as it is. The form with an error_code does not throw, which a destructor must not do.
  ~ReadOnlyWindowTest() override {
    std::error_code ec;
    fs::permissions(named_, fs::perms::owner_write, fs::perm_options::add, ec);
  }
  // Reads the permission bit instead of trying a write, which would succeed for root even on a
  // read-only file.
  bool ReadOnly() const {
    return (fs::status(named_).permissions() & fs::perms::owner_write) == fs::perms::none;
  }

  fs::path named_;
};

TEST_P(ReadOnlyWindowTest, TheBoxAsksAndTheWindowDoesWhatTheAnswerSays) {
  // Another file is open before the question comes, so that Cancel has something to leave in
  // place.
  OpenFixture();
  // OpenFile does not return while the box is up, so the checks and the answer run in the second
  // function, during that call.
  const bool shown = WithModalBox(
      [&] { form_->OpenFile(named_); },
      [&](QMessageBox& box) {
        EXPECT_EQ(box.objectName(), QString::fromLatin1(MessageBoxQuestions::kReadOnlyName));
        EXPECT_EQ(box.parentWidget(), form_.get());
        EXPECT_EQ(box.windowTitle(), EditorApplication::Title());
        EXPECT_EQ(box.text(), QString::fromStdString(OpenTexts::ReadOnlyQuestion(named_)));
        EXPECT_TRUE(box.text().startsWith(QStringLiteral("“svd_sys.sav”是只读文件")));
        EXPECT_EQ(box.buttons().size(), 3);
        EXPECT_EQ(BoxButton(box, "MakeWritable")->text(), QStringLiteral("取消只读并打开"));
        EXPECT_EQ(BoxButton(box, "ReadOnly")->text(), QStringLiteral("只读查看"));
        EXPECT_EQ(BoxButton(box, "Cancel")->text(), QStringLiteral("取消"));
        EXPECT_EQ(box.defaultButton(), BoxButton(box, "Cancel"));
        GetParam().act(box);
      });
  // If no box came, none of the checks inside it ran, and those below would mean nothing.
  ASSERT_TRUE(shown);
  EXPECT_TRUE(display_.shown.empty());

  // Both files have the same name and three characters, so this text fits either of them.
  const QString saveable = QStringLiteral("当前打开文件：svd_sys.sav  (1/3)");
  switch (GetParam().answer) {
    case ReadOnlyAnswer::MakeWritable:
      EXPECT_FALSE(ReadOnly());
      EXPECT_EQ(Status(), saveable);
      EXPECT_TRUE(Enabled(QStringLiteral("Save_Button")));
      break;
    case ReadOnlyAnswer::ReadOnly:
      EXPECT_TRUE(ReadOnly());
      EXPECT_EQ(Status(), saveable + QString::fromStdString(OpenTexts::ReadOnlyStatus(false)));
      EXPECT_EQ(Rows().size(), 3);
      EXPECT_FALSE(Enabled(QStringLiteral("Save_Button")));
      EXPECT_TRUE(Enabled(QStringLiteral("Button_Next")));
      // An edit marks nothing: there is no save to offer.
      TypeInto(QStringLiteral("Edit_wuli"), QStringLiteral("12"));
      EXPECT_FALSE(form_->windowTitle().startsWith(QLatin1Char('*')));
      // Moving on after an edit is where a question about saving could come up; none does, and the
      // file keeps its bytes.
      Click(QStringLiteral("Button_Next"));
      EXPECT_TRUE(question_.questions.empty());
      EXPECT_EQ(BinaryFile::Read(named_), original_);
      break;
    case ReadOnlyAnswer::Cancel:
      // Nothing happens: the file open before stays open.
      EXPECT_TRUE(ReadOnly());
      EXPECT_EQ(Status(), saveable);
      // The status would read the same for the other file, so the tool tip is checked as well to
      // tell which one is open.
      EXPECT_TRUE(Find<QStatusBar>(QStringLiteral("StatusBar"))
                      ->toolTip()
                      .contains(QStringLiteral("sango8")));
      break;
  }
}

// Five ways lead to three answers. Enter cancels because Cancel is the default button, and Escape
// because QMessageBox takes it as a press of the cancel button. The last function names each test
// by its label, so one can be run alone, as with a name ending in /Escape.
INSTANTIATE_TEST_SUITE_P(
    Answers, ReadOnlyWindowTest,
    ::testing::Values(
        ReadOnlyBoxCase{"MakeWritableButton",
                [](QMessageBox& box) { BoxButton(box, "MakeWritable")->click(); },
                ReadOnlyAnswer::MakeWritable},
        ReadOnlyBoxCase{"ReadOnlyButton", [](QMessageBox& box) { BoxButton(box, "ReadOnly")->click(); },
                ReadOnlyAnswer::ReadOnly},
        ReadOnlyBoxCase{"CancelButton", [](QMessageBox& box) { BoxButton(box, "Cancel")->click(); },
                ReadOnlyAnswer::Cancel},
        ReadOnlyBoxCase{"Enter", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); },
                ReadOnlyAnswer::Cancel},
        ReadOnlyBoxCase{"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); },
                ReadOnlyAnswer::Cancel}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(MainFormFixture, AFileNamedThatDoesNotOpenIsToldInABoxAndKeptInTheToolTip) {
  const fs::path missing = root_ / "没有" / "svd_sys.sav";
  form_->OpenFile(missing);
  // An ASSERT_, since the lines below read the first entry, which an empty list does not have.
  ASSERT_EQ(display_.shown.size(), 1u);
  EXPECT_FALSE(display_.shown[0].error);  // the warning icon: nothing the player did wrong
  EXPECT_EQ(display_.shown[0].title, EditorApplication::Title());
  // The expected texts are built from the same kind of problem the window should have met: a
  // missing file at this path. A message for another kind or another path would not match.
  OpenProblem problem;
  problem.kind = OpenProblem::Kind::Missing;
  problem.path = missing;
  EXPECT_EQ(display_.shown[0].text, QString::fromStdString(OpenTexts::Message(problem)));
  EXPECT_EQ(Status(), QStringLiteral("错误：无法打开文件 svd_sys.sav"));
  EXPECT_EQ(Find<QStatusBar>(QStringLiteral("StatusBar"))->toolTip(),
            QString::fromStdString(OpenTexts::ToolTip(problem)));
}

}  // namespace
}  // namespace san8::test
