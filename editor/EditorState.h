#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "CharacterFile.h"
#include "CharacterRecord.h"
#include "EditorView.h"
#include "FileChooser.h"

namespace san8 {

// The editor's working state and the flows behind the window's buttons, list and menu.
// Errors leave the flows as exceptions (FileError, IntegerTextError) for the window to show.
class EditorState {
 public:
  EditorState(EditorView& view, FileChooser& chooser);
  ~EditorState();

  void Load_ButtonClick();
  void Button_NextClick();
  void Button_PrivClick();
  void StringGridClick();
  void Save_ButtonClick();
  void ShowRecord(std::int32_t slot);

  // Lets tests replace the four fixed places the open flow tries first.
  void SetCandidatePaths(std::vector<std::filesystem::path> candidates);

  CharacterFile* file() const { return file_.get(); }
  int count() const { return count_; }
  int position() const { return position_; }
  const std::array<std::int32_t, 128>& slotMap() const { return slotMap_; }
  const CharacterRecord& record() const { return record_; }

 private:
  // ... members are the implementer's
  EditorView& view_;
  FileChooser& chooser_;
  std::optional<std::vector<std::filesystem::path>> candidates_;
  std::unique_ptr<CharacterFile> file_;
  int count_ = 0;
  std::array<std::int32_t, 128> slotMap_{};
  int position_ = 0;
  CharacterRecord record_{};
};

}  // namespace san8
