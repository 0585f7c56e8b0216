#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ChangeHistory.h"
#include "CharacterFile.h"
#include "CharacterFileAccess.h"
#include "CharacterRecord.h"
#include "CharacterTable.h"
#include "Clock.h"
#include "EditorView.h"
#include "FileChooser.h"
#include "Language.h"
#include "OpenAttempt.h"
#include "OpenProblem.h"
#include "PanelNames.h"
#include "PlayerQuestions.h"
#include "SaveSession.h"

namespace san8 {

// The editor's working state and the flows behind the window's buttons, list and menu.
// Errors leave the flows as exceptions (FileError, IntegerTextError) for the window to show.
//
// A save guards the player's file: it needs an open file and goes through the open's
// SaveSession, which backs the file up before its first write and refuses to overwrite a slot
// that changed on disk since it was shown.
//
// Nothing the player changed is dropped without asking: every flow that replaces the panel
// (next, previous, the list, an open) and the window's closing first ask the view whether to
// save a changed character. Saving goes on only when the save went through; Cancel stays.
//
// A file that does not open says why (EditorView::ShowOpenProblem) when the player named it; the
// fixed places the open button tries first stay silent. A read-only file the player named is
// asked about (make it writable, view it read-only, or cancel); one found at a fixed place when
// none is writable opens for reading only, and the open button then asks the same question
// about it. A file open for reading only lists and shows its characters but saves nothing, and
// marks no change (there is no save to offer).
class EditorState {
 public:
  // `clock` names the backup copies.
  EditorState(EditorView& view, PlayerQuestions& questions, FileChooser& chooser,
              const Clock& clock);
  EditorState(EditorView& view, PlayerQuestions& questions, FileChooser& chooser);
  ~EditorState();

  void Load_ButtonClick();
  // Opens the given file as a choice in the dialog is opened, for a file named on the command
  // line or dropped on the window: the usual places are not tried.
  void OpenFile(const std::filesystem::path& path);
  void Button_NextClick();
  void Button_PrivClick();
  void StringGridClick();
  void Save_ButtonClick();
  // 文件 → 恢复备份…: asks about a changed character as an open does, lets the player choose one
  // of the open file's backups and confirm it, restores it (BackupRestore) and opens the file
  // again. The status line names the copy that holds the file as it was. Stopping anywhere
  // before the file is written leaves everything as it was, a changed character included.
  void RestoreClick();
  // 文件 → 比较…: another data file chosen, its characters that differ from the open file's
  // shown with what differs; 拿过来 writes the ticked ones' whole records onto the same slots,
  // after the question names what changes, as one step of the history.
  void CompareClick();
  // 人物历史…: the backups in which the character of `slot` (the shown one by default) differs
  // from now, newest first; the one chosen brings back that character alone, as a step.
  void CharacterHistoryClick(std::int32_t slot = -1);
  // 编辑 → 撤销 / 重做: writes back the slots the last change of this run wrote, as they were
  // before it, or writes them again; refused, with the history as it was, where the game
  // changed those slots meanwhile. Asks about a changed character first.
  void UndoClick();
  void RedoClick();
  // 复制人物: the shown character as the panel holds it, as a tab-separated roster table on the
  // clipboard. 粘贴人物: the clipboard's first character onto the shown one.
  void CopyCharacterClick();
  void PasteCharacterClick();
  // Puts the characters of a roster table (`text`: tabs or commas, either script) onto `slots`
  // in order, after the player confirmed what changes; written as one step of the history.
  void PasteOnto(const std::string& text, const std::vector<std::int32_t>& slots);
  // Writes `writes` as one step of the history, the shown character's changes asked about first
  // when the step reaches it. Throws FileError with the reason when it cannot be written.
  void WriteStep(ChangeHistory::Step step);

  // The characters of the list, read from the file now, in the list's order.
  std::vector<CharacterTable::Entry> ListedCharacters();
  // The slot of the character shown, or -1.
  std::int32_t ShownSlot() const;
  // Shows the character of `slot`, as a click on its row of the list does.
  void ShowSlot(std::int32_t slot);
  // Told whenever the file's characters or the one shown change (the table follows them).
  void SetChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }
  // The same flow for the file at `path`, open or not: for a file that did not open because it
  // is damaged (too short to hold the characters) or gone, so that the open can offer its
  // backups at once. Asks about a changed character first, lets the player choose and confirm
  // a backup, restores it (a gone file is made again) and opens the file. Stopping before the
  // write leaves everything as it was.
  void RestoreFile(const std::filesystem::path& path);
  // Reads the slot and puts its character into the panel; does nothing while no file is open.
  // A slot that holds no whole character shows nothing, and a save into it is refused.
  void ShowRecord(std::int32_t slot);

  // The window calls this after every edit the player makes in the panel: it marks the window
  // and the status line while what a save would write differs from what was shown.
  void PanelEdited();
  // Whether the panel held such changes when last looked at.
  bool Changed() const { return changed_; }
  // Before the window closes, or the desktop session ends: asks about a changed character, and
  // saves it if the player says so. False to stay open. A failing save throws, and the window
  // stays too.
  bool MayClose();

  // After the language of the run changed (SetCurrentLanguage): shows the list's names and the
  // panel's names again in it. The list keeps its row; a name the player left alone shows its
  // stored bytes anew (and still saves them), a changed one shows what a save would store for it,
  // so the change, its mark and the question about it stay as they were. A name that cannot be
  // stored stays as typed.
  void LanguageChanged();

  // Lets tests replace the four fixed places the open flow tries first.
  void SetCandidatePaths(std::vector<std::filesystem::path> candidates);

  CharacterFile* file() const { return file_.get(); }
  // The open file was opened for reading only.
  bool readOnly() const { return readOnly_; }
  // Why the last open failed, when it did: the file, and whether it was damaged (too short).
  // Nothing after an open that went through or that the player cancelled.
  const std::optional<OpenProblem>& failedOpen() const { return failedOpen_; }
  int count() const { return count_; }
  int position() const { return position_; }
  const std::array<std::int32_t, layout::kSlotCount>& slotMap() const { return slotMap_; }
  const CharacterRecord& record() const { return record_; }

 private:
  std::string PositionText() const;
  // Undoes the last step of the history, or does the next one again.
  void WriteHistoryStep(bool undo);
  // After slots were written: the list and the panel show what they now hold.
  void ShowWritten(const std::vector<SaveSession::SlotWrite>& writes);
  // The 撤销 and 重做 items: enabled while there is a step, and naming it.
  void ShowHistory();
  // The status line and its tool tip, made now and again whenever the language changes.
  void ShowStatus(std::function<std::string()> make);
  void ShowStatusTip(std::function<std::string()> make);
  // Tries the fixed places; true when one of them opened, or the player was asked about one.
  // `unchanged` as for OpenNamed.
  bool OpenFixedPlace(const std::optional<CharacterValues>& unchanged);
  // Opens a file the player named, asking about a read-only one and saying why one fails.
  // `unchanged` is what the panel held before the question about unsaved changes, kept again
  // when the player cancels. `fixedPlace` when the open button asks again about a read-only
  // file it found.
  void OpenNamed(const std::filesystem::path& path, const std::optional<CharacterValues>& unchanged,
                 bool fixedPlace = false);
  // Takes the file the attempt opened, and lists it.
  // `readOnlyWhy` is why it was opened for reading only, when it was.
  void TakeOpened(OpenAttempt attempt, bool fixedPlace, OpenProblem readOnlyWhy = {});
  // A file that does not open for writing but may be viewed: read-only, or on a read-only disk.
  static bool ViewableReadOnly(const OpenProblem& problem);
  // The open button is the way to make the read-only file open now writable.
  bool OpenButtonMakesWritable() const;
  // The player cancelled an open: everything stays as it was.
  void OpenCancelled(const std::optional<CharacterValues>& unchanged);
  // No file is open after all; `problem` is why, nothing when it is not to be told.
  // `offerRestore`: the player named the file, so a damaged one offers its backups.
  void OpenedNothing(const std::optional<OpenProblem>& problem, bool offerRestore = false);
  // How many backups of `path` could be restored; none when they cannot be listed.
  static std::size_t UsableCopies(const std::filesystem::path& path);
  // After an open: lists the new file's characters, or reports that none opened.
  void ListOpenedFile();
  // Writes the whole records of `slots` from `entry`'s file over the open file's, after asking
  // with `question` (its {1} the copy's name or time, {2} how many, {3} what changes) and
  // `button`; one step of `kind`.
  void BringCharacters(const BackupEntry& entry, const std::vector<std::int32_t>& slots,
                       ChangeHistory::Step::Kind kind, const std::string& from, TextId question,
                       TextId button);
  // After a step's slots were written: a character that came or went is listed afresh.
  void ShowWrites(const std::vector<SaveSession::SlotWrite>& writes);
  // Puts the position into the status line and its character into the panel.
  void ShowPosition();
  // Reads the slot of list row `row` before a move to it; throws FileError saying why when it
  // holds no character any more (the file cut short, the slot emptied, the file gone), so that
  // the character shown stays under its own row and nothing is asked in vain.
  void CheckListed(int row);
  void SetOpenEnabledStates();
  // Looks at the panel again; marks the window and the status line when that changes.
  void UpdateChanged();
  void SetChanged(bool changed);
  // The status line for the current position, with the changed mark.
  void ShowPositionText();
  std::function<std::string()> statusText_;
  std::function<std::string()> statusTip_;
  // Asks about a changed character before the panel is replaced: true to go on, after a save
  // or with the changes dropped; false to stay. A failing save throws.
  bool MayLeave();
  // Puts the list's selection back on the current position without running the list's flow.
  void RestoreListRow();
  // Selects a row of the list without running the list's flow.
  void SelectRowQuietly(int row);
  // The list's rows as the player reads them.
  std::vector<std::string> ListRows() const;
  // After a question about `unchanged` answered 不保存 and a flow that then stopped: the
  // changes were not dropped after all, and are marked again.
  void KeepChanges(const std::optional<CharacterValues>& unchanged);

  EditorView& view_;
  PlayerQuestions& questions_;
  FileChooser& chooser_;
  const Clock& clock_;
  std::optional<std::vector<std::filesystem::path>> candidates_;
  std::unique_ptr<CharacterFile> file_;
  // Opened for reading only; found at a fixed place; the path it was opened for.
  bool readOnly_ = false;
  bool fixedPlace_ = false;
  // Why the open file is read-only, when it is.
  OpenProblem readOnlyWhy_;
  std::filesystem::path openedFor_;
  // The path asked for, when the game's VirtualStore copy of it was opened instead.
  std::filesystem::path redirectedFrom_;
  std::optional<OpenProblem> failedOpen_;
  // The VirtualStore copies the player was told about.
  std::set<std::filesystem::path> toldCopies_;
  // Saves into file_, from its open on.
  std::unique_ptr<SaveSession> session_;
  ChangeHistory history_;
  std::function<void()> listener_;
  int count_ = 0;
  std::array<std::int32_t, layout::kSlotCount> slotMap_{};
  int position_ = 0;
  CharacterRecord record_{};

  // The bytes of `shownSlot_` as last read by ShowRecord or last written by a save: what the
  // slot must still hold on disk for a save to go ahead.
  std::int32_t shownSlot_ = -1;
  CharacterRecord shownBytes_{};

  // What the panel holds unchanged: the character as shown, or as last saved; nothing when the
  // panel shows no character of the open file.
  std::optional<CharacterValues> unchanged_;
  bool changed_ = false;
  // The list's full names as the file holds them (Big5), shown in the language of the run.
  std::vector<std::string> listedNames_;
  // The language the panel's names were last shown in, and what they stand for across a switch.
  Language panelLanguage_;
  PanelNames panelNames_;
  // Set while the list's selection is put back.
  bool restoringRow_ = false;
  // Set while the panel's names are put into another language.
  bool renamingPanel_ = false;
};

}  // namespace san8
