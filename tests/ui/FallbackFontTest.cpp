// The Chinese font carried by the portable download: added only when the system has none.
#include <filesystem>

#include <QFont>
#include <QFontDatabase>
#include <QMap>

#include <gtest/gtest.h>

#include "FallbackFont.h"
#include "QtPath.h"
#include "TempFolder.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;

// Debian's AR PL UKai, which the run command installs, stands in for the carried font.
const fs::path kFontFile = "/usr/share/fonts/truetype/arphic/ukai.ttc";

class FallbackFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kFontFile)) GTEST_SKIP() << kFontFile << " is not installed";
    fs::copy_file(kFontFile, fonts_.path() / "carried.ttc");
    // Files that are no font lie beside it and must not stop it being added.
    fonts_.Write("broken.ttf", std::string_view("not a font"));
    fonts_.Write("LICENSE", std::string_view("licence text"));
  }
  // The application's fonts and the stand-ins are the whole program's: put them back.
  void TearDown() override {
    QFontDatabase::removeAllApplicationFonts();
    for (const QString& named : {QStringLiteral("宋体"), QStringLiteral("华文行楷")}) {
      QFont::removeSubstitutions(named);
      QFont::insertSubstitutions(named, substitutes_.value(named));
    }
  }

  TempFolder fonts_;
  const QMap<QString, QStringList> substitutes_{
      {QStringLiteral("宋体"), QFont::substitutes(QStringLiteral("宋体"))},
      {QStringLiteral("华文行楷"), QFont::substitutes(QStringLiteral("华文行楷"))}};
};

TEST_F(FallbackFontTest, NotAddedWhereTheSystemHasAChineseFont) {
  EXPECT_TRUE(FallbackFont::AddIfNoneIn({QStringLiteral("AR PL UMing CN")}, QtPath(fonts_.path()))
                  .isEmpty());
  EXPECT_EQ(QFont::substitutes(QStringLiteral("宋体")), substitutes_.value(QStringLiteral("宋体")));

  // This machine has Chinese fonts (the run command installs two), so the program's own call
  // adds nothing either.
  ASSERT_FALSE(QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty());
  EXPECT_TRUE(FallbackFont::AddIfSystemHasNone().isEmpty());
}

TEST_F(FallbackFontTest, AddedAndStandingInForTheWindowsFontsWhereTheSystemHasNone) {
  const QStringList added = FallbackFont::AddIfNoneIn({}, QtPath(fonts_.path()));
  ASSERT_TRUE(added.contains(QStringLiteral("AR PL UKai CN"))) << added.join(',').toStdString();
  for (const QString& named : {QStringLiteral("宋体"), QStringLiteral("华文行楷")}) {
    // After the window's own stand-ins, which a system might still have.
    const QStringList now = QFont::substitutes(named);
    const QStringList before = substitutes_.value(named);
    EXPECT_EQ(now.mid(0, before.size()), before) << named.toStdString();
    EXPECT_TRUE(now.contains(QStringLiteral("AR PL UKai CN"), Qt::CaseInsensitive))
        << named.toStdString() << ": " << now.join(',').toStdString();
  }
}

TEST_F(FallbackFontTest, AFolderWithoutFontsAddsNothing) {
  TempFolder empty;
  empty.Write("readme.txt", std::string_view("no font here"));
  for (const fs::path& folder : {empty.path(), empty.path() / "missing"}) {
    EXPECT_TRUE(FallbackFont::AddIfNoneIn({}, QtPath(folder)).isEmpty()) << folder;
  }
  EXPECT_EQ(QFont::substitutes(QStringLiteral("宋体")), substitutes_.value(QStringLiteral("宋体")));
}

TEST(FallbackFontFolderTest, BesideTheTablesOfTheInstalledTree) {
  EXPECT_EQ(FallbackFont::FolderBeside(QStringLiteral("/home/玩家/三国志 工具/bin")),
            QStringLiteral("/home/玩家/三国志 工具/share/san8editor/fonts"));
}

}  // namespace
}  // namespace san8::test
