// The sample file of tools/sample through the real window and the shipped code tables.
#include <gtest/gtest.h>
#include <QComboBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

#include "BinaryFile.h"
#include "RecordingDisplay.h"
#include "SampleFileWriter.h"
#include "ScopedEnv.h"
#include "TMainForm.h"
#include "WinePrefixFolder.h"

namespace san8::test {
namespace {

TEST(SampleFileTest, ListsTheTwelveInSimplifiedChineseAndSavesThemUnchanged) {
  const WinePrefixFolder prefix;
  const std::filesystem::path file = prefix.path() / "drive_c" / "sango8" / "svd_sys.sav";
  std::filesystem::create_directories(file.parent_path());
  SampleFileWriter::Write(file);
  const std::vector<std::uint8_t> written = BinaryFile::Read(file);
  ScopedEnv wine("WINEPREFIX", prefix.path().string());

  RecordingDisplay display;
  // The tables found the usual way: the ones the build puts beside the executable.
  TMainForm form(display);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QCoreApplication::processEvents();
  form.Load_ButtonClick();

  auto* grid = form.findChild<QTableWidget*>(QStringLiteral("StringGrid"));
  QStringList rows;
  for (int r = 0; r < grid->rowCount(); ++r) rows << grid->item(r, 0)->text();
  EXPECT_EQ(rows, QStringList({"刘备", "关羽", "张飞", "诸葛亮", "曹操", "孙权", "赵云", "周瑜",
                               "司马懿", "吕布", "马超", "貂蝉"}));
  EXPECT_EQ(form.findChild<QStatusBar*>(QStringLiteral("StatusBar"))->currentMessage(),
            QStringLiteral("当前打开文件：svd_sys.sav  (1/12)"));
  EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("nick_name"))->text(),
            QStringLiteral("玄德"));

  // Saving every character without a change leaves the file as it was.
  for (int row = 0; row < 12; ++row) {
    if (row > 0) form.Button_NextClick();
    form.Save_ButtonClick();
  }
  EXPECT_TRUE(display.shown.empty());
  EXPECT_EQ(BinaryFile::Read(file), written);
}

}  // namespace
}  // namespace san8::test
