// Opening a file given by path (named on the command line or dropped on the window), and the
// status line's tool tip that names the open file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EditorFlowTest.h"
#include "OpenTexts.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;

TEST_F(EditorFlowTest, AGivenFileOpensAsTheDialogsChoiceWithoutTryingAnythingElse) {
  SaveFileFixture usual(folder.path(), {1, 2}, "svd_sys.sav");
  SaveFileFixture given(folder.path(), {3, 7, 9}, "given.dat", 2);
  state.SetCandidatePaths({usual.path()});
  chooser.SetAnswer(usual.path());

  state.OpenFile(given.path());

  ASSERT_NE(state.file(), nullptr);
  EXPECT_EQ(state.file()->path(), given.path());
  EXPECT_EQ(chooser.asked(), 0);
  EXPECT_EQ(state.count(), 3);
  EXPECT_EQ(view.rows,
            (std::vector<std::string>{given.FullName(3), given.FullName(7), given.FullName(9)}));
  EXPECT_EQ(view.status, Status("1/3"));
  EXPECT_EQ(view.PanelValues(), given.Values(3));
  for (form::Command control : kOpenControls) EXPECT_TRUE(view.IsEnabled(control));

  // Saving goes into the given file, with its own backup first.
  view.abilityTexts[0] = "77";
  state.Save_ButtonClick();
  EXPECT_EQ(DecodeBytes(given.SlotBytes(3)).abilities[0], 77);
  EXPECT_TRUE(fs::exists(BackupOf(given.path())));
  EXPECT_FALSE(fs::exists(BackupOf(usual.path())));
}

TEST_F(EditorFlowTest, AGivenFileThatDoesNotOpenIsTheOpenError) {
  struct Case {
    const char* what;
    std::string name;  // in the scratch folder
    OpenProblem::Kind kind;
  };
  const Case cases[] = {{"missing", "nothing-here.sav", OpenProblem::Kind::Missing},
                        {"a folder", "a-folder", OpenProblem::Kind::Folder}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::create_directories(folder.path() / "a-folder");
    SaveFileFixture earlier(folder.path(), {4, 5});
    OpenAsCandidate(earlier.path());
    ASSERT_NE(state.file(), nullptr);

    state.OpenFile(folder.path() / c.name);

    EXPECT_EQ(state.file(), nullptr);  // the earlier file is closed, as after a failed dialog
    EXPECT_EQ(view.status, kOpenError);
    // The player named it: a box says why, and the tool tip keeps the reason.
    ASSERT_FALSE(view.problems.empty());
    EXPECT_EQ(view.problems.back().kind, c.kind);
    EXPECT_EQ(view.problems.back().path, folder.path() / c.name);
    EXPECT_EQ(view.statusToolTip, OpenTexts::ToolTip(view.problems.back()));
    // Nothing of the earlier file is left to claim it is open.
    EXPECT_EQ(view.rows, std::vector<std::string>{""});
    EXPECT_EQ(chooser.asked(), 0);
    EXPECT_TRUE(Says(FailingSaveMessage(), kNoFileRefusal));
  }
}

TEST_F(EditorFlowTest, TheStatusToolTipNamesTheOpenFileInFull) {
  enum class Way { kFixedPlace, kDialog, kGiven, kGivenRelative, kFailed };
  struct Case {
    const char* what;
    Way way;
  };
  const Case cases[] = {{"a fixed place", Way::kFixedPlace},
                        {"the dialog", Way::kDialog},
                        {"given by path", Way::kGiven},
                        {"given relative to the working folder", Way::kGivenRelative},
                        {"an open that fails", Way::kFailed}};
  const fs::path cwd = fs::current_path();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path sub = folder.path() / "sub";
    fs::create_directories(sub);
    SaveFileFixture file(sub, {3, 7}, "file.sav");
    // Something open before, with a tool tip of its own.
    SaveFileFixture before(folder.path(), {1, 2}, "before.sav");
    state.OpenFile(before.path());
    ASSERT_EQ(view.statusToolTip, PathText(before.path()));

    switch (c.way) {
      case Way::kFixedPlace:
        OpenAsCandidate(file.path());
        break;
      case Way::kDialog:
        state.SetCandidatePaths({});
        chooser.SetAnswer(file.path());
        state.Load_ButtonClick();
        break;
      case Way::kGiven:
        state.OpenFile(file.path());
        break;
      case Way::kGivenRelative:
        fs::current_path(folder.path());
        state.OpenFile(fs::path("sub") / "file.sav");
        fs::current_path(cwd);
        break;
      case Way::kFailed:
        FailToOpen();
        break;
    }
    // A failed open's tip tells why, as for any file the player named.
    EXPECT_EQ(view.statusToolTip, c.way == Way::kFailed ? OpenTexts::ToolTip(view.problems.back())
                                                        : PathText(file.path()));
    // The status line itself still names the game's file.
    EXPECT_EQ(view.status, c.way == Way::kFailed ? kOpenError : Status("1/2"));
  }
}

}  // namespace
}  // namespace san8::test
