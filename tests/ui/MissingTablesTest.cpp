// A code table that is not found is told once, after the window shows; the editor still runs.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include "CodeTableBuilder.h"
#include "CodeTables.h"
#include "EditorApplication.h"
#include "Keyboard.h"
#include "RecordingDisplay.h"
#include "TMainForm.h"
#include "TempFolder.h"

namespace san8::test {
namespace {

struct MissingCase {
  bool big5Table;  // present
  bool gbkTable;
};

TEST(MissingTablesTest, EachMissingTableIsNamedOnceAfterTheWindowShows) {
  const MissingCase cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
  for (const MissingCase& c : cases) {
    SCOPED_TRACE(std::string("big5 table ") + (c.big5Table ? "present" : "missing") +
                 ", gbk table " + (c.gbkTable ? "present" : "missing"));
    const TempFolder dir;
    const std::filesystem::path made = dir.path() / "made";
    const std::filesystem::path folder = dir.path() / "used";
    std::filesystem::create_directories(made);
    std::filesystem::create_directories(folder);
    // The two characters typed below have their traditional forms.
    CodeTableBuilder().Pair("關", "关").Pair("羽", "羽").Write(made);
    if (c.big5Table) std::filesystem::copy(made / kBig5ToGbkTableName, folder);
    if (c.gbkTable) std::filesystem::copy(made / kGbkToBig5TableName, folder);

    RecordingDisplay display;
    TMainForm form(display, std::vector<std::filesystem::path>{folder});
    // Nothing before the window is on the screen.
    EXPECT_TRUE(display.shown.empty());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QCoreApplication::processEvents();
    form.hide();
    form.show();
    QCoreApplication::processEvents();

    if (c.big5Table && c.gbkTable) {
      EXPECT_TRUE(display.shown.empty());
      continue;
    }
    ASSERT_EQ(display.shown.size(), 1u);
    EXPECT_FALSE(display.shown[0].error);
    EXPECT_EQ(display.shown[0].title, EditorApplication::Title());
    const QString& text = display.shown[0].text;
    EXPECT_EQ(text.contains(QLatin1String(kBig5ToGbkTableName)), !c.big5Table);
    EXPECT_EQ(text.contains(QLatin1String(kGbkToBig5TableName)), !c.gbkTable);
    // The editor still works: the panel takes input.
    EXPECT_TRUE(form.isVisible());
    auto* firstName = form.findChild<QLineEdit*>(QStringLiteral("first_name"));
    ASSERT_NE(firstName, nullptr);
    Keyboard::Type(firstName, QStringLiteral("关羽"));
    EXPECT_EQ(firstName->text(), QStringLiteral("关羽"));
  }
}

}  // namespace
}  // namespace san8::test
