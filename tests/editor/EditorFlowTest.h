#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "BinaryFile.h"
#include "EditorState.h"
#include "FileError.h"
#include "FakeEditorView.h"
#include "FakeFileChooser.h"
#include "SaveFileFixture.h"
#include "TempFolder.h"

namespace san8::test {

// The editor's state over a fake window and a fake dialog, with a scratch folder for files.
class EditorFlowTest : public ::testing::Test {
 protected:
  EditorFlowTest() { view.state = &state; }

  // Opens `file` as the first of the fixed places.
  void OpenAsCandidate(const std::filesystem::path& file) {
    state.SetCandidatePaths({file});
    state.Load_ButtonClick();
  }
  // An open where no fixed place has the file and the dialog is cancelled.
  void OpenNothing() {
    state.SetCandidatePaths({folder.path() / "missing" / "svd_sys.sav"});
    chooser.answer.reset();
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

  // The status line for a position text ending in "(<tail>)".
  static std::string Status(const std::string& tail) {
    return "当前打开文件：svd_sys.sav  (" + tail + ")";
  }
  static constexpr const char* kOpenError = "错误：无法打开文件 svd_sys.sav";

  TempFolder folder;
  FakeFileChooser chooser;
  FakeEditorView view;
  EditorState state{view, chooser};
};

}  // namespace san8::test
