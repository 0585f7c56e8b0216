#include "EditorState.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "CharacterFileAccess.h"
#include "FileError.h"
#include "GbkText.h"
#include "IntegerText.h"
#include "NameError.h"
#include "RecordCodec.h"
#include "SameWhenSaved.h"
#include "SystemClock.h"
#include "TextConversion.h"

namespace san8 {

namespace {

constexpr const char* kPositionTextStart = "当前打开文件：svd_sys.sav  (";
constexpr const char* kOpenErrorText = "错误：无法打开文件 svd_sys.sav";
constexpr const char* kNoFileMessage = "没有打开的文件，无法保存，请先打开文件";
constexpr const char* kNothingListedMessage = "文件中没有列出的人物，无法保存";
constexpr const char* kChangedText = "  已修改";

// The controls that an open enables together when at least two characters are listed, in the
// order they are set.
constexpr Control kOpenControls[] = {Control::Next,   Control::FullZf,  Control::FullJn,
                                     Control::FullNl, Control::Save,    Control::List,
                                     Control::MenuSave};

// Sets a flag for as long as it lives.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

std::filesystem::path FullPath(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path full = std::filesystem::absolute(path, error);
  return error ? path : full;
}

}  // namespace

EditorState::EditorState(EditorView& view, FileChooser& chooser, const Clock& clock)
    : view_(view), chooser_(chooser), clock_(clock) {}

EditorState::EditorState(EditorView& view, FileChooser& chooser)
    : EditorState(view, chooser, SystemClock::Instance()) {}

EditorState::~EditorState() = default;

void EditorState::SetCandidatePaths(std::vector<std::filesystem::path> candidates) {
  candidates_ = std::move(candidates);
}

std::string EditorState::PositionText() const {
  return kPositionTextStart + std::to_string(position_ + 1) + "/" + std::to_string(count_) + ")";
}

void EditorState::SetOpenEnabledStates() {
  // Two, not one: with a single character nothing can be saved or filled.
  const bool enable = count_ >= 2;
  for (Control control : kOpenControls) view_.SetEnabled(control, enable);
}

void EditorState::Load_ButtonClick() {
  if (!MayLeave()) return;
  position_ = 0;
  if (candidates_) {
    OpenCharacterFile(file_, chooser_, *candidates_);
  } else {
    OpenCharacterFile(file_, chooser_);
  }
  ListOpenedFile();
}

void EditorState::OpenFile(const std::filesystem::path& path) {
  if (!MayLeave()) return;
  position_ = 0;
  // Made whole now: the backup and every message name the file the player meant.
  OpenChosenFile(file_, FullPath(path));
  ListOpenedFile();
}

void EditorState::ListOpenedFile() {
  // Whatever was shown belonged to the file that was closed.
  shownSlot_ = -1;
  unchanged_.reset();
  SetChanged(false);
  session_ = file_ ? std::make_unique<SaveSession>(*file_, clock_) : nullptr;

  if (file_) {
    std::vector<std::string> rows;
    int n = 0;
    // The rows are handed to the list only after the scan: nothing may move the data file's
    // stream while the scan reads it. The scan calls back at most once for each of the
    // kSlotCount slots, so the map has room for every call.
    ScanSlots(*file_, record_, [&](std::int32_t slot) {
      rows.push_back(Big5ToGbk(RecordFullName(record_)));
      slotMap_[static_cast<std::size_t>(n)] = slot;
      ++n;
    });
    view_.SetListRows(rows);
    rows_ = std::move(rows);
    count_ = n;
    // The status line always says svd_sys.sav; the tool tip tells which file it is.
    view_.SetStatusToolTip(PathText(FullPath(file_->path())));
    ShowPosition();
  } else {
    view_.SetStatusText(kOpenErrorText);
    view_.SetStatusToolTip("");
  }
  SetOpenEnabledStates();
}

void EditorState::Button_NextClick() {
  if (!MayLeave()) return;
  if (position_ < count_ - 1) ++position_;
  if (position_ == count_ - 1) view_.SetEnabled(Control::Next, false);
  if (count_ > 1) view_.SetEnabled(Control::Priv, true);
  view_.SelectListRow(position_);
  ShowPosition();
}

void EditorState::Button_PrivClick() {
  if (!MayLeave()) return;
  if (position_ > 0) --position_;
  if (position_ == 0) view_.SetEnabled(Control::Priv, false);
  if (count_ > 1) view_.SetEnabled(Control::Next, true);
  view_.SelectListRow(position_);
  ShowPosition();
}

void EditorState::StringGridClick() {
  // The list reports the selection put back after a question like a click of its own.
  if (restoringRow_) return;
  const int row = view_.SelectedListRow();
  // A list always has at least one row; a row beyond it names no listed character.
  if (row < 0 || row >= std::max(count_, 1)) return;
  // The list has moved already; staying puts it back on the character still shown.
  bool leave = false;
  try {
    leave = MayLeave();
  } catch (...) {
    RestoreListRow();
    throw;
  }
  if (!leave) {
    RestoreListRow();
    return;
  }
  position_ = row;
  view_.SetEnabled(Control::Next, position_ != count_ - 1);
  view_.SetEnabled(Control::Priv, position_ != 0);
  ShowPosition();
}

void EditorState::RestoreListRow() {
  FlagScope restoring(restoringRow_);
  view_.SelectListRow(position_);
}

void EditorState::ShowPosition() {
  view_.SetStatusText(PositionText());
  ShowRecord(slotMap_[static_cast<std::size_t>(position_)]);
}

void EditorState::ShowPositionText() {
  view_.SetStatusText(changed_ ? PositionText() + kChangedText : PositionText());
}

void EditorState::ShowRecord(std::int32_t slot) {
  // After a failed open the list still names the earlier file's characters, but there is no
  // file to read them from.
  if (!file_) return;
  // A slot cut off by the end of the file is no character, as in the list; the file may also
  // have been cut since the list was made.
  const bool whole = ReadSlot(*file_, slot, record_);
  const bool character = whole && !IsEmptyRecord(record_);
  // Nothing new reaches the panel then, so it still holds another slot's character: a save
  // must not take that for this slot's.
  shownSlot_ = character ? slot : -1;
  shownBytes_ = record_;
  // A panel left alone shows no character of this file: a save would be refused, so there is
  // nothing to ask about.
  unchanged_.reset();
  if (character) {
    if (std::optional<CharacterValues> values = DecodeRecord(record_)) {
      // Without a character to compare with, an edit the window reports while it fills the
      // panel marks nothing.
      view_.ShowValues(*values);
      unchanged_ = *values;
    }
  }
  SetChanged(false);
}

void EditorState::Save_ButtonClick() {
  if (!file_) throw FileError(kNoFileMessage);
  // The save controls are disabled then; the flow itself must not write the panel into a slot
  // that no listed character stands for either.
  if (count_ < 1) throw FileError(kNothingListedMessage);
  // A box that holds no number ends the save here, before the disk is touched.
  const CharacterValues values = view_.CollectValues();
  const std::int32_t slot = slotMap_[static_cast<std::size_t>(position_)];
  std::optional<CharacterRecord> shown;
  if (slot == shownSlot_) shown = shownBytes_;
  record_ = session_->Save(slot, shown, values);
  shownBytes_ = record_;
  // The panel now holds what the file holds.
  unchanged_ = values;
  SetChanged(false);
}

void EditorState::PanelEdited() { UpdateChanged(); }

bool EditorState::MayClose() { return MayLeave(); }

void EditorState::UpdateChanged() {
  bool changed = false;
  if (unchanged_) {
    try {
      changed = !SameWhenSaved(view_.CollectValues(), *unchanged_);
    } catch (const IntegerTextError&) {
      // A box that holds no number: a save would fail, so the player is asked, and a Save
      // shows why and stays.
      changed = true;
    } catch (const NameError&) {
      changed = true;
    }
  }
  SetChanged(changed);
}

void EditorState::SetChanged(bool changed) {
  if (changed == changed_) return;
  changed_ = changed;
  view_.SetChangedMark(changed);
  // Only a character of an open file can be changed, so the status line holds the position.
  ShowPositionText();
}

bool EditorState::MayLeave() {
  // Looked at again, not taken from the last edit reported: a change the window did not report
  // is no less the player's.
  UpdateChanged();
  if (!changed_) return true;
  const std::size_t row = static_cast<std::size_t>(position_);
  const std::string name = row < rows_.size() ? GbkText::ToUtf8(rows_[row]) : std::string();
  switch (view_.AskUnsaved(name)) {
    case UnsavedAnswer::Save:
      // A failing save throws: nothing moves and nothing closes.
      Save_ButtonClick();
      return true;
    case UnsavedAnswer::DontSave:
      // The changes go with the character; nothing is asked about them again.
      unchanged_.reset();
      SetChanged(false);
      return true;
    case UnsavedAnswer::Cancel:
      break;
  }
  return false;
}

}  // namespace san8
