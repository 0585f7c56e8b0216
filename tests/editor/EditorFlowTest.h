#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "BinaryFile.h"
#include "CharacterRecord.h"
#include "EditorState.h"
#include "FakeClock.h"
#include "FakeEditorView.h"
#include "FakeFileChooser.h"
#include "FileError.h"
#include "RecordBytes.h"
#include "RecordCodec.h"
#include "SaveFileFixture.h"
#include "TempFolder.h"

namespace san8::test {

using Bytes = std::vector<unsigned char>;

// Where a save keeps the copy of the file as it was before its first write.
inline std::filesystem::path BackupOf(const std::filesystem::path& file) {
  return std::filesystem::path(file) += ".bak";
}

// The record that starts at `offset` of `bytes`.
inline CharacterRecord RecordOf(const Bytes& bytes, long offset = 0) {
  CharacterRecord record{};
  std::copy_n(bytes.begin() + offset, record.size(), record.begin());
  return record;
}

// The character in the record at `offset` of `bytes`; blank values when it does not decode.
inline CharacterValues DecodeBytes(const Bytes& bytes, long offset = 0) {
  return DecodeRecord(RecordOf(bytes, offset)).value_or(CharacterValues{});
}

// `expected` with one slot taken from `actual`, for comparing everything but that slot.
inline Bytes WithSlotFrom(Bytes expected, const Bytes& actual, int slot) {
  const long start = SaveFileFixture::SlotOffset(slot);
  std::copy_n(actual.begin() + start, SaveFileFixture::kSlotSize, expected.begin() + start);
  return expected;
}

// The commands an open enables when at least two characters are listed.
inline constexpr form::Command kOpenControls[] = {
    form::Command::Next,          form::Command::FillTactics, form::Command::FillSkills,
    form::Command::FillAbilities, form::Command::Save,        form::Command::ChooseListed};

// Words from each of the save's refusals, telling them apart.
inline constexpr const char* kNoFileRefusal = "没有打开的文件";
inline constexpr const char* kNothingListedRefusal = "没有列出的人物";
inline constexpr const char* kChangedOnDiskRefusal = "在显示之后已被游戏或其他程序修改";
inline constexpr const char* kGoneRefusal = "在打开之后已被删除、移走或替换";
inline constexpr const char* kBackupRefusal = "无法创建备份文件";
inline constexpr const char* kNotOpenedAgain = "无法再次打开文件";

// The editor's state over a fake window and a fake dialog, with a scratch folder for files.
class EditorFlowTest : public ::testing::Test {
 protected:
  EditorFlowTest() { view.state = &state; }

  // Opens `file` as the first of the fixed places.
  void OpenAsCandidate(const std::filesystem::path& file) {
    state.SetCandidatePaths({file});
    state.Load_ButtonClick();
  }
  // An open that fails: no fixed place has the file, nor has the place chosen in the dialog.
  void FailToOpen() {
    state.SetCandidatePaths({folder.path() / "missing" / "svd_sys.sav"});
    chooser.SetAnswer(folder.path() / "chosen" / "svd_sys.sav");
    state.Load_ButtonClick();
    chooser.SetAnswer(std::nullopt);
  }
  // An open whose dialog the player cancels, no fixed place having the file.
  void CancelOpen() {
    state.SetCandidatePaths({folder.path() / "missing" / "svd_sys.sav"});
    chooser.SetAnswer(std::nullopt);
    state.Load_ButtonClick();
  }

  // Runs a save that must stop with a FileError, and gives the error's message.
  std::string FailingSaveMessage() {
    try {
      state.Save_ButtonClick();
    } catch (const FileError& e) {
      return e.what();
    }
    ADD_FAILURE() << "the save went through";
    return {};
  }

  // Whether `message` holds `words`, as in EXPECT_TRUE(Says(FailingSaveMessage(), ...)).
  static ::testing::AssertionResult Says(const std::string& message, const char* words) {
    if (message.find(words) != std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "\"" << message << "\" does not say \"" << words << "\"";
  }

  // The status line for a position text ending in "(<tail>)".
  static std::string Status(const std::string& tail) {
    return "当前打开文件：svd_sys.sav  (" + tail + ")";
  }
  static constexpr const char* kOpenError = "错误：无法打开文件 svd_sys.sav";

  TempFolder folder;
  FakeFileChooser chooser;
  FakeEditorView view;
  FakeClock clock;
  EditorState state{view, view, chooser, clock};
};

}  // namespace san8::test
