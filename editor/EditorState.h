#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CharacterFile.h"
#include "CharacterFileAccess.h"
#include "CharacterRecord.h"
#include "Clock.h"
#include "EditorView.h"
#include "FileChooser.h"
#include "SaveSession.h"

namespace san8 {

// The editor's working state and the flows behind the window's buttons, list and menu.
// Errors leave the flows as exceptions (FileError, IntegerTextError) for the window to show.
//
// A save guards the player's file: it needs an open file and goes through the open's
// SaveSession, which backs the file up before its first write and refuses to overwrite a slot
// that changed on disk since it was shown.
class EditorState {
 public:
  // `clock` names the backup copies.
  EditorState(EditorView& view, FileChooser& chooser, const Clock& clock);
  EditorState(EditorView& view, FileChooser& chooser);
  ~EditorState();

  void Load_ButtonClick();
  // Opens the given file as a choice in the dialog is opened, for a file named on the command
  // line or dropped on the window: the usual places are not tried and nothing is asked.
  void OpenFile(const std::filesystem::path& path);
  void Button_NextClick();
  void Button_PrivClick();
  void StringGridClick();
  void Save_ButtonClick();
  // Reads the slot and puts its character into the panel; does nothing while no file is open.
  // A slot that holds no whole character shows nothing, and a save into it is refused.
  void ShowRecord(std::int32_t slot);

  // Lets tests replace the four fixed places the open flow tries first.
  void SetCandidatePaths(std::vector<std::filesystem::path> candidates);

  CharacterFile* file() const { return file_.get(); }
  int count() const { return count_; }
  int position() const { return position_; }
  const std::array<std::int32_t, layout::kSlotCount>& slotMap() const { return slotMap_; }
  const CharacterRecord& record() const { return record_; }

 private:
  std::string PositionText() const;
  // After an open: lists the new file's characters, or reports that none opened.
  void ListOpenedFile();
  // Puts the position into the status line and its character into the panel.
  void ShowPosition();
  void SetOpenEnabledStates();

  EditorView& view_;
  FileChooser& chooser_;
  const Clock& clock_;
  std::optional<std::vector<std::filesystem::path>> candidates_;
  std::unique_ptr<CharacterFile> file_;
  // Saves into file_, from its open on.
  std::unique_ptr<SaveSession> session_;
  int count_ = 0;
  std::array<std::int32_t, layout::kSlotCount> slotMap_{};
  int position_ = 0;
  CharacterRecord record_{};

  // The bytes of `shownSlot_` as last read by ShowRecord or last written by a save: what the
  // slot must still hold on disk for a save to go ahead.
  std::int32_t shownSlot_ = -1;
  CharacterRecord shownBytes_{};
};

}  // namespace san8
