// What the player reads when a file does not open: the file, the reason and what to do, told
// apart for every reason.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "FileError.h"
#include "OpenTexts.h"

namespace san8::test {
namespace {

using Kind = OpenProblem::Kind;

// One row per kind of problem. Both texts are sought as parts of the message, and the reason in
// the tooltip as well, so the wording around them may change freely.
struct TextCase {
  Kind kind;
  const char* reason;  // a part of the reason
  const char* advice;  // a part of what to do
};

TEST(OpenTexts, EachReasonSaysWhichFileWhyAndWhatToDo) {
#ifdef _WIN32
  // The advice for these two kinds names a command of the platform, so the expected part is chosen
  // when the test is compiled.
  const char* const noPermission = "以管理员身份运行";
  const char* const readOnly = "attrib -r";
#else
  const char* const noPermission = "ls -l";
  const char* const readOnly = "chmod u+w";
#endif
  const TextCase cases[] = {
      {Kind::Missing, "文件不存在", "svd_sys.sav"},
      {Kind::Folder, "文件夹", "选择其中的 svd_sys.sav"},
      {Kind::Device, "不是普通文件", "svd_sys.sav"},
      {Kind::TooShort, "已损坏或不是三国志 8 的存档：只有 1234 字节", "备份"},
      {Kind::NoPermission, "没有权限", noPermission},
      {Kind::ReadOnly, "只读", readOnly},
      {Kind::InUse, "正被其他程序使用", "可能是游戏正在运行，请先退出游戏"},
      {Kind::ReadOnlyDisk, "磁盘是只读的", "复制到硬盘上"},
      {Kind::ProtectedFolder, "受 Windows 保护的文件夹", "以管理员身份运行"},
      {Kind::Other, "磁盘坏了", "svd_sys.sav"},
  };
  // A set drops equal strings, so two kinds with the same tooltip would leave fewer than the ten
  // entries the last check expects.
  std::set<std::string> tips;
  for (const TextCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    OpenProblem problem;
    problem.kind = c.kind;
    problem.path = "/游戏/三国志8/svd_sys.sav";
    // Set for every kind, though only the TooShort row looks for it, as 1234 字节.
    problem.size = 1234;
    // This row's reason is handed in with the problem, and the same words must come out in the
    // message and the tooltip.
    if (c.kind == Kind::Other) problem.reason = "磁盘坏了";
    const std::string message = OpenTexts::Message(problem);
    EXPECT_NE(message.find("“svd_sys.sav”"), std::string::npos) << message;
    EXPECT_NE(message.find(PathText(problem.path)), std::string::npos) << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    EXPECT_NE(message.find(c.advice), std::string::npos) << message;
    const std::string tip = OpenTexts::ToolTip(problem);
    EXPECT_EQ(tip.find('\n'), std::string::npos) << tip;
    EXPECT_NE(tip.find(c.reason), std::string::npos) << tip;
    tips.insert(tip);
  }
  // No two reasons read alike.
  EXPECT_EQ(tips.size(), std::size(cases));
}

// Only what can work for this player: another user's file and a read-only disk get no command.
TEST(OpenTexts, TheWayToMakeAFileWritableIsOneThePlayerCanTake) {
  OpenProblem own;
  own.kind = OpenProblem::Kind::ReadOnly;
  own.path = PathFromText("/home/me/svd_sys.sav");
  // Copied before the owner is set, so it differs from own in the owner alone, as disk does in its
  // kind; each refusal below hangs on that one field.
  OpenProblem others = own;
  others.owner = "gamer";
  OpenProblem disk = own;
  disk.kind = OpenProblem::Kind::ReadOnlyDisk;
  EXPECT_TRUE(own.playerMayMakeWritable());
  EXPECT_FALSE(others.playerMayMakeWritable());
  EXPECT_FALSE(disk.playerMayMakeWritable());
  EXPECT_EQ(OpenTexts::HowToMakeWritable(own), OpenTexts::HowToMakeWritable(own.path));
  for (const OpenProblem& cannot : {others, disk}) {
    for (const std::string& text :
         {OpenTexts::HowToMakeWritable(cannot), OpenTexts::ImportRefused(cannot),
          OpenTexts::SaveRefused(cannot), OpenTexts::ReadOnlyNotice(cannot)}) {
      // Both commands are looked for on either platform, in four texts for each of the two
      // problems.
      EXPECT_EQ(text.find("chmod"), std::string::npos) << text;
      EXPECT_EQ(text.find("attrib"), std::string::npos) << text;
    }
  }
  const std::string toOwner = OpenTexts::ImportRefused(others);
  EXPECT_NE(toOwner.find("文件属于用户 gamer"), std::string::npos) << toOwner;
  EXPECT_NE(toOwner.find("复制到你自己的文件夹"), std::string::npos) << toOwner;
  EXPECT_NE(OpenTexts::ReadOnlyNotice(disk).find("磁盘是只读的"), std::string::npos);
}

// The path must reach the command as one word. On Windows double quotes hold it together across
// the space; elsewhere it stands in single quotes, and a quote within it closes them, adds an
// escaped quote and opens them again, so it's becomes it'\''s.
TEST(OpenTexts, TheWayToMakeAFileWritableQuotesItsPath) {
#ifdef _WIN32
  EXPECT_NE(OpenTexts::HowToMakeWritable(PathFromText("C:\\三国志 8\\svd_sys.sav"))
                .find("attrib -r \"C:\\三国志 8\\svd_sys.sav\""),
            std::string::npos);
#else
  // A quote in the name cannot end the shell's word early.
  EXPECT_NE(OpenTexts::HowToMakeWritable("/home/me/it's/svd_sys.sav")
                .find("chmod u+w '/home/me/it'\\''s/svd_sys.sav'"),
            std::string::npos);
#endif
}

}  // namespace
}  // namespace san8::test
