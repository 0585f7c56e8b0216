// A file dropped on the window or named at start opens like a choice in the dialog, and the
// status line's tool tip names the open file.
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QStatusBar>
#include <QUrl>

#include "BinaryFile.h"
#include "MainFormFixture.h"
#include "QtPath.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;

const QString kOpenErrorStatus = QStringLiteral("错误：无法打开文件 svd_sys.sav");
const QString kTwoListed = QStringLiteral("当前打开文件：svd_sys.sav  (1/2)");

class GivenFileTest : public MainFormFixture {
 protected:
  GivenFileTest() {
    // Another file than the one at c:\sango8: two of the fixture's characters.
    other_ = root_ / "other folder" / "dropped.dat";
    fs::create_directories(other_.parent_path());
    BinaryFile::Write(
        other_,
        SaveFileMaker::Of(std::vector<SampleCharacter>{Characters()[1], Characters()[2]}, 5));
  }

  // Where the open button finds the fixture's file: through the prefix's drive c:.
  QString FoundAt() const {
    return QtPath(prefix_ / "dosdevices" / "c:" / "sango8" / "svd_sys.sav");
  }
  QString ToolTip() const { return Find<QStatusBar>(QStringLiteral("StatusBar"))->toolTip(); }

  fs::path other_;
};

TEST_F(GivenFileTest, ADroppedFileOpensWithoutTheDialogOrTheUsualPlaces) {
  struct Case {
    const char* what;
    const char* target;  // objectName; empty: the window itself
  };
  const Case cases[] = {{"on the window", ""},
                        {"on the list", "StringGrid"},
                        {"on a name box", "first_name"},
                        {"on an ability box", "Edit_wuli"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenFixture();
    ASSERT_EQ(Rows().size(), 3);
    QWidget* target = *c.target ? Find(QString::fromLatin1(c.target)) : form_.get();
    ASSERT_NE(target, nullptr);

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QtPath(other_))});
    data.setText(QtPath(other_));  // file managers give the path as text too
    bool taken = false;
    const bool dialogShown = WithDialog([&] { taken = DragAndDrop(target, data); },
                                        [](QFileDialog& dialog) { dialog.reject(); });

    EXPECT_TRUE(taken);
    EXPECT_FALSE(dialogShown);
    EXPECT_EQ(Rows(), QStringList({"张飞", "夏侯惇"}));
    EXPECT_EQ(Status(), kTwoListed);
    EXPECT_EQ(ToolTip(), QtPath(other_));
    if (auto* box = qobject_cast<QLineEdit*>(target)) {
      // The box shows the new file's character, not the dropped path.
      EXPECT_NE(box->text(), QtPath(other_));
      EXPECT_EQ(box->text(),
                target->objectName() == "first_name" ? QStringLiteral("张") : QStringLiteral("98"));
    }
    EXPECT_TRUE(display_.shown.empty());
  }
}

TEST_F(GivenFileTest, OnlyADragOfOneLocalFileIsTaken) {
  struct Case {
    const char* what;
    QList<QUrl> urls;
    QString text;
  };
  const QUrl local = QUrl::fromLocalFile(QtPath(other_));
  const Case cases[] = {
      {"two files", {local, QUrl::fromLocalFile(QtPath(file_))}, QString()},
      {"a web address", {QUrl(QStringLiteral("https://example.org/svd_sys.sav"))}, QString()},
      {"text only", {}, QtPath(other_)},
  };
  OpenFixture();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QMimeData data;
    if (!c.urls.isEmpty()) data.setUrls(c.urls);
    if (!c.text.isEmpty()) data.setText(c.text);
    EXPECT_FALSE(DragAndDrop(form_.get(), data));
    EXPECT_EQ(Rows(), QStringList({"于禁", "张飞", "夏侯惇"}));
    EXPECT_EQ(ToolTip(), FoundAt());
  }
}

TEST_F(GivenFileTest, AFileThatDoesNotOpenIsTheOpenErrorInTheStatusLineAndABoxSaysWhy) {
  struct Case {
    const char* what;
    fs::path path;
    bool drop;  // else named at start
    const char* reason;
  };
  const Case cases[] = {{"dropped, missing", root_ / "missing.sav", true, "文件不存在"},
                        {"dropped, a folder", root_, true, "这是一个文件夹，不是文件"},
                        {"named, missing", root_ / "missing.sav", false, "文件不存在"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    display_.shown.clear();
    OpenFixture();
    if (c.drop) {
      QMimeData data;
      data.setUrls({QUrl::fromLocalFile(QtPath(c.path))});
      EXPECT_TRUE(DragAndDrop(form_.get(), data));
    } else {
      form_->OpenFile(c.path);
    }
    EXPECT_EQ(Status(), kOpenErrorStatus);
    // The player named the file: a box says which and why, and the tool tip keeps the reason.
    const QString reason = QString::fromUtf8(c.reason);
    EXPECT_EQ(ToolTip(), QtPath(c.path) + QStringLiteral("：") + reason);
    ASSERT_EQ(display_.shown.size(), 1u);
    EXPECT_FALSE(display_.shown[0].error);
    EXPECT_TRUE(display_.shown[0].text.contains(QtPath(c.path)))
        << display_.shown[0].text.toStdString();
    EXPECT_TRUE(display_.shown[0].text.contains(reason));
  }
}

TEST_F(GivenFileTest, AFileNamedAtStartOpensWithoutTheDialogOrTheUsualPlaces) {
  const bool dialogShown =
      WithDialog([&] { form_->OpenFile(other_); }, [](QFileDialog& dialog) { dialog.reject(); });
  EXPECT_FALSE(dialogShown);
  EXPECT_EQ(Rows(), QStringList({"张飞", "夏侯惇"}));
  EXPECT_EQ(Status(), kTwoListed);
  EXPECT_EQ(ToolTip(), QtPath(other_));
}

TEST_F(GivenFileTest, TheToolTipNamesTheFileFoundInTheWinePrefix) {
  EXPECT_EQ(ToolTip(), QString());  // nothing open yet
  OpenFixture();
  EXPECT_EQ(ToolTip(), FoundAt());
  // The status line itself is as it was.
  EXPECT_EQ(Status(), QStringLiteral("当前打开文件：svd_sys.sav  (1/3)"));
}

}  // namespace
}  // namespace san8::test
