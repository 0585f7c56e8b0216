#include "EditorState.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "BackupCatalog.h"
#include "BackupRestore.h"
#include "CharacterClipboard.h"
#include "CharacterFileAccess.h"
#include "CharacterText.h"
#include "FileBackup.h"
#include "FileComparison.h"
#include "FileError.h"
#include "IntegerText.h"
#include "MainFormLayout.h"
#include "NameError.h"
#include "NameText.h"
#include "NativeFile.h"
#include "OpenTexts.h"
#include "PartialWriteError.h"
#include "RecordCodec.h"
#include "RestoreTexts.h"
#include "RosterImport.h"
#include "SameWhenSaved.h"
#include "SystemClock.h"
#include "SystemReason.h"
#include "TextConversion.h"
#include "Texts.h"

namespace san8 {

namespace {

// The controls that an open enables when characters are listed (Next only for two or more), in
// the order they are set.
constexpr form::Command kOpenControls[] = {form::Command::Next,       form::Command::FillTactics,
                                           form::Command::FillSkills, form::Command::FillAbilities,
                                           form::Command::Save,       form::Command::ChooseListed};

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

EditorState::EditorState(EditorView& view, PlayerQuestions& questions, FileChooser& chooser,
                         const Clock& clock)
    : view_(view),
      questions_(questions),
      chooser_(chooser),
      clock_(clock),
      panelLanguage_(CurrentLanguage()) {}

EditorState::EditorState(EditorView& view, PlayerQuestions& questions, FileChooser& chooser)
    : EditorState(view, questions, chooser, SystemClock::Instance()) {}

EditorState::~EditorState() = default;

void EditorState::SetCandidatePaths(std::vector<std::filesystem::path> candidates) {
  candidates_ = std::move(candidates);
}

std::string EditorState::PositionText() const {
  return Tr(TextId::PositionStatus, {std::to_string(position_ + 1), std::to_string(count_)});
}

void EditorState::SetOpenEnabledStates() {
  // One character is enough to edit and save; moving on takes two.
  for (form::Command command : kOpenControls) {
    const bool saves = command == form::Command::Save;
    const bool enable = command == form::Command::Next ? count_ >= 2 : count_ >= 1;
    view_.SetEnabled(command, enable && !(saves && readOnly_));
  }
  // Whatever it lists: a file whose characters no longer show is one a backup is wanted for.
  // A restore writes the file, which one open for reading cannot take.
  view_.SetEnabled(form::Command::Restore, file_ != nullptr && !readOnly_);
  view_.SetEnabled(form::Command::CopyCharacter, count_ >= 1);
  view_.SetEnabled(form::Command::PasteCharacter, count_ >= 1 && !readOnly_);
  view_.SetEnabled(form::Command::ShowTable, file_ != nullptr);
  view_.SetEnabled(form::Command::Compare, file_ != nullptr && !readOnly_);
  view_.SetEnabled(form::Command::CharacterHistory, count_ >= 1 && !readOnly_);
}

void EditorState::Load_ButtonClick() {
  const std::optional<CharacterValues> unchanged = unchanged_;
  if (!MayLeave()) return;
  // The open button never gets to the dialog while a fixed place opens, so for a read-only
  // one it is the way to the question about it.
  if (file_ && readOnly_ && fixedPlace_) {
    const std::filesystem::path path = openedFor_;
    OpenNamed(path, unchanged, true);
    return;
  }
  if (OpenFixedPlace(unchanged)) return;
  if (const std::optional<std::filesystem::path> chosen = chooser_.ChooseFile()) {
    OpenNamed(FullPath(*chosen), unchanged);
  } else {
    OpenCancelled(unchanged);
  }
}

void EditorState::OpenCancelled(const std::optional<CharacterValues>& unchanged) {
  // The player changed his mind: whatever was open stays open, a change dropped for the open
  // included, and nothing is said.
  if (file_) KeepChanges(unchanged);
}

bool EditorState::OpenFixedPlace(const std::optional<CharacterValues>& unchanged) {
  // The open file stays open until another one is taken: the dialog may still be cancelled.
  const std::vector<std::filesystem::path> candidates =
      candidates_ ? *candidates_ : CandidatePaths();
  // The first writable one wins, as before; a read-only one serves only when none is.
  std::optional<std::filesystem::path> readOnlyPlace;
  OpenProblem readOnlyWhy;
  for (const std::filesystem::path& candidate : candidates) {
    OpenAttempt attempt = OpenAttempt::Make(candidate, OpenAttempt::Access::Update);
    if (attempt.file) {
      // Asked as for a file the player named: either answer, or none, ends the search here.
      if (!attempt.newerReal.empty()) {
        OpenNamed(candidate, unchanged, true);
        return true;
      }
      TakeOpened(std::move(attempt), true);
      return true;
    }
    if (ViewableReadOnly(attempt.problem) && !readOnlyPlace) {
      readOnlyPlace = candidate;
      readOnlyWhy = attempt.problem;
    }
  }
  if (!readOnlyPlace) return false;
  OpenAttempt attempt = OpenAttempt::Make(*readOnlyPlace, OpenAttempt::Access::Reading);
  if (!attempt.file) return false;
  TakeOpened(std::move(attempt), true, readOnlyWhy);
  return true;
}

void EditorState::OpenFile(const std::filesystem::path& path) {
  const std::optional<CharacterValues> unchanged = unchanged_;
  if (!MayLeave()) return;
  // Made whole now: the backup and every message name the file the player meant.
  OpenNamed(FullPath(path), unchanged);
}

void EditorState::OpenNamed(const std::filesystem::path& path,
                            const std::optional<CharacterValues>& unchanged, bool fixedPlace) {
  // The file itself, once the player chose it over the game's copy.
  bool real = false;
  const auto make = [&](OpenAttempt::Access access) {
    return real ? OpenAttempt::MakeReal(path, access) : OpenAttempt::Make(path, access);
  };
  OpenAttempt attempt = make(OpenAttempt::Access::Update);
  // The file itself newer than the game's copy: the player says which one is meant.
  if (!attempt.newerReal.empty()) {
    switch (questions_.AskNewerRealFile(attempt.newerReal, attempt.used)) {
      case CopyAnswer::RealFile:
        real = true;
        attempt = make(OpenAttempt::Access::Update);
        break;
      case CopyAnswer::GameCopy:
        // Named in the question already.
        toldCopies_.insert(attempt.used);
        break;
      case CopyAnswer::Cancel:
        OpenCancelled(unchanged);
        return;
    }
  }
  const OpenProblem why = attempt.problem;
  // Another user's file or a read-only disk: no answer could make it writable, so it is shown
  // for viewing, and the player told why and what would help.
  if (ViewableReadOnly(why) && !why.playerMayMakeWritable()) {
    attempt = make(OpenAttempt::Access::Reading);
    if (attempt.file) {
      TakeOpened(std::move(attempt), fixedPlace, why);
      questions_.ShowNotice(OpenTexts::ReadOnlyNotice(why));
      return;
    }
  } else if (why.kind == OpenProblem::Kind::ReadOnly) {
    switch (questions_.AskReadOnly(attempt.used)) {
      case ReadOnlyAnswer::MakeWritable: {
        // Closed first, in case it is the very file.
        file_.reset();
        ClearLastError();
        if (!NativeFile::MakeWritable(attempt.used)) {
          attempt.problem.reason = LastErrorReason(EACCES);
          OpenedNothing(attempt.problem);
          return;
        }
        attempt = make(OpenAttempt::Access::Update);
        break;
      }
      case ReadOnlyAnswer::ReadOnly:
        attempt = make(OpenAttempt::Access::Reading);
        break;
      case ReadOnlyAnswer::Cancel:
        OpenCancelled(unchanged);
        return;
    }
  }
  if (!attempt.file) {
    OpenedNothing(attempt.problem, true);
    return;
  }
  TakeOpened(std::move(attempt), fixedPlace, why);
}

bool EditorState::ViewableReadOnly(const OpenProblem& problem) {
  return problem.kind == OpenProblem::Kind::ReadOnly ||
         problem.kind == OpenProblem::Kind::ReadOnlyDisk;
}

void EditorState::TakeOpened(OpenAttempt attempt, bool fixedPlace, OpenProblem readOnlyWhy) {
  position_ = 0;
  file_ = std::move(attempt.file);
  readOnly_ = !file_->writable();
  if (readOnly_ && !ViewableReadOnly(readOnlyWhy)) readOnlyWhy.kind = OpenProblem::Kind::ReadOnly;
  readOnlyWhy.path = FullPath(file_->path());
  readOnlyWhy_ = readOnlyWhy;
  fixedPlace_ = fixedPlace;
  openedFor_ = attempt.named;
  redirectedFrom_ = attempt.redirected ? FullPath(attempt.named) : std::filesystem::path();
  failedOpen_.reset();
  ListOpenedFile();
  // Said once in a run for each copy: from then on the tool tip keeps it.
  if (attempt.redirected && toldCopies_.insert(attempt.used).second) {
    questions_.ShowNotice(OpenTexts::CopyNotice(redirectedFrom_, FullPath(attempt.used)));
  }
}

void EditorState::OpenedNothing(const std::optional<OpenProblem>& problem, bool offerRestore) {
  position_ = 0;
  file_.reset();
  readOnly_ = false;
  fixedPlace_ = false;
  redirectedFrom_.clear();
  failedOpen_ = problem;
  // Nothing of the file that was open stays usable: no row, count or character of it.
  count_ = 0;
  listedNames_.clear();
  view_.SetListRows({});
  view_.ClearPanel();
  ListOpenedFile();
  if (!problem) return;
  ShowStatusTip([shown = *problem] { return OpenTexts::ToolTip(shown); });
  // A damaged file is what backups are for: the way back is offered at once.
  if (offerRestore && problem->damaged()) {
    if (const std::size_t copies = UsableCopies(problem->path); copies > 0) {
      if (questions_.OfferRestore(*problem, copies)) RestoreFile(problem->path);
      return;
    }
  }
  questions_.ShowOpenProblem(*problem);
}

std::size_t EditorState::UsableCopies(const std::filesystem::path& path) {
  try {
    const std::vector<BackupEntry> entries = BackupCatalog::List(path);
    return static_cast<std::size_t>(std::count_if(
        entries.begin(), entries.end(), [](const BackupEntry& e) { return e.refusal.empty(); }));
  } catch (const std::exception&) {
    // Copies that cannot even be listed are no way back; the reason is told as usual.
    return 0;
  }
}

void EditorState::ListOpenedFile() {
  // Whatever was shown belonged to the file that was closed, and so did its history.
  history_.Clear();
  shownSlot_ = -1;
  unchanged_.reset();
  SetChanged(false);
  session_ = file_ && !readOnly_ ? std::make_unique<SaveSession>(*file_, clock_) : nullptr;

  if (file_) {
    std::vector<std::string> names;
    int n = 0;
    // The rows are handed to the list only after the scan: nothing may move the data file's
    // stream while the scan reads it. The scan calls back at most once for each of the
    // kSlotCount slots, so the map has room for every call.
    ScanSlots(*file_, record_, [&](std::int32_t slot) {
      names.push_back(RecordFullName(record_));
      slotMap_[static_cast<std::size_t>(n)] = slot;
      ++n;
    });
    listedNames_ = std::move(names);
    view_.SetListRows(ListRows());
    count_ = n;
    // The status line always says svd_sys.sav; the tool tip tells which file it is.
    const std::filesystem::path path = FullPath(file_->path());
    if (readOnly_) {
      ShowStatusTip([why = readOnlyWhy_, fixed = OpenButtonMakesWritable()] {
        return OpenTexts::ReadOnlyToolTip(why, fixed);
      });
    } else if (!redirectedFrom_.empty()) {
      ShowStatusTip(
          [path, named = redirectedFrom_] { return OpenTexts::CopyToolTip(named, path); });
    } else {
      ShowStatusTip([path] { return PathText(path); });
    }
    ShowPosition();
  } else {
    ShowStatus([] { return std::string(Tr(TextId::OpenFailedStatus)); });
    ShowStatusTip([] { return std::string(); });
  }
  SetOpenEnabledStates();
  ShowHistory();
  // The arrow keys go on from the character shown, once the list takes them.
  if (count_ > 0) view_.PutKeyboardOn(form::MainFormLayout::kListName);
  if (listener_) listener_();
}

void EditorState::Button_NextClick() {
  // No character listed: nowhere to move, and no position to claim.
  if (count_ < 1) return;
  const int row = std::min(position_ + 1, count_ - 1);
  CheckListed(row);
  if (!MayLeave()) return;
  position_ = row;
  if (position_ == count_ - 1) view_.SetEnabled(form::Command::Next, false);
  if (count_ > 1) view_.SetEnabled(form::Command::Previous, true);
  SelectRowQuietly(position_);
  ShowPosition();
}

void EditorState::Button_PrivClick() {
  if (count_ < 1) return;
  const int row = std::max(position_ - 1, 0);
  CheckListed(row);
  if (!MayLeave()) return;
  position_ = row;
  if (position_ == 0) view_.SetEnabled(form::Command::Previous, false);
  if (count_ > 1) view_.SetEnabled(form::Command::Next, true);
  SelectRowQuietly(position_);
  ShowPosition();
}

void EditorState::StringGridClick() {
  // The list reports the selection put back after a question like a click of its own.
  if (restoringRow_) return;
  const int row = view_.SelectedListRow();
  // A list always has at least one row; a blank one or one beyond the characters names none.
  if (row < 0 || row >= count_) return;
  // The list has moved already; staying puts it back on the character still shown.
  bool leave = false;
  try {
    CheckListed(row);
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
  view_.SetEnabled(form::Command::Next, position_ != count_ - 1);
  view_.SetEnabled(form::Command::Previous, position_ != 0);
  ShowPosition();
}

void EditorState::CheckListed(int row) {
  const std::int32_t slot = slotMap_[static_cast<std::size_t>(row)];
  CharacterRecord read{};
  bool whole = false;
  try {
    whole = ReadSlot(*file_, slot, read);
  } catch (const FileError& error) {
    // Gone or replaced: the copies still hold the file as it was.
    if (file_->StillAtItsPath()) throw;
    throw FileError(Tr(TextId::ShowWayBack, {error.what()}));
  }
  const std::string path = PathText(FullPath(file_->path()));
  if (!whole) {
    throw FileError(
        Tr(TextId::ShowDamaged, {path, std::to_string(NativeFile::Look(file_->path()).size),
                                 std::to_string(layout::kSlotAreaEnd)}));
  }
  if (IsEmptyRecord(read)) {
    const std::size_t index = static_cast<std::size_t>(row);
    throw FileError(Tr(TextId::ShowNoCharacter, {NameText::Show(listedNames_.at(index))}));
  }
}

void EditorState::RestoreListRow() { SelectRowQuietly(position_); }

void EditorState::SelectRowQuietly(int row) {
  FlagScope restoring(restoringRow_);
  view_.SelectListRow(row);
}

std::vector<std::string> EditorState::ListRows() const {
  std::vector<std::string> rows;
  rows.reserve(listedNames_.size());
  for (const std::string& name : listedNames_) rows.push_back(NameText::Show(name));
  return rows;
}

void EditorState::LanguageChanged() {
  // The rows are made afresh from the file's bytes, whatever language they were in.
  if (!listedNames_.empty()) {
    const int selected = view_.SelectedListRow();
    view_.SetListRows(ListRows());
    if (selected != 0) SelectRowQuietly(selected);
  }
  const Language from = panelLanguage_;
  const Language to = CurrentLanguage();
  if (from != to) {
    panelLanguage_ = to;
    {
      // An edit the window reports half-way would compare names of two languages.
      FlagScope renaming(renamingPanel_);
      const PanelNames::Shown shown = panelNames_.Switch(view_.PanelNames(), from, to);
      view_.SetPanelNames(shown.texts, shown.big5);
    }
    UpdateChanged();
  }
  // Whatever the status line says, it says it again in the new language.
  if (statusText_) view_.SetStatusText(statusText_());
  if (statusTip_) view_.SetStatusToolTip(statusTip_());
  // The window's captions were put back into the new language: the history's names too.
  ShowHistory();
}

void EditorState::ShowPosition() {
  ShowPositionText();
  ShowRecord(slotMap_[static_cast<std::size_t>(position_)]);
  if (listener_) listener_();
}

bool EditorState::OpenButtonMakesWritable() const {
  return fixedPlace_ && readOnlyWhy_.playerMayMakeWritable();
}

void EditorState::ShowPositionText() {
  ShowStatus([this] {
    if (readOnly_) return PositionText() + OpenTexts::ReadOnlyStatus(OpenButtonMakesWritable());
    return changed_ ? PositionText() + std::string(Tr(TextId::ChangedStatus)) : PositionText();
  });
}

void EditorState::ShowStatus(std::function<std::string()> make) {
  statusText_ = std::move(make);
  view_.SetStatusText(statusText_());
}

void EditorState::ShowStatusTip(std::function<std::string()> make) {
  statusTip_ = std::move(make);
  view_.SetStatusToolTip(statusTip_());
}

void EditorState::ShowRecord(std::int32_t slot) {
  if (!file_) return;
  // A slot cut off by the end of the file is no character, as in the list; the file may also
  // have been cut since the list was made.
  bool whole = false;
  try {
    whole = ReadSlot(*file_, slot, record_);
  } catch (const FileError&) {
    // The file is gone or is another one now: the panel keeps what it showed, but it is no
    // character of this slot, and a save is refused until the file is opened again.
    shownSlot_ = -1;
    unchanged_.reset();
    SetChanged(false);
    throw;
  }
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
      panelNames_.Filled(*values);
      panelLanguage_ = CurrentLanguage();
      unchanged_ = *values;
    }
  }
  SetChanged(false);
}

void EditorState::Save_ButtonClick() {
  if (!file_) throw FileError(std::string(Tr(TextId::NoFileToSave)));
  // The save controls are disabled then; the flow itself must not write the panel into a slot
  // that no listed character stands for either.
  if (count_ < 1) throw FileError(std::string(Tr(TextId::NothingListed)));
  // The save controls are disabled then too.
  if (readOnly_) throw FileError(OpenTexts::SaveRefused(readOnlyWhy_));
  // A box that holds no number ends the save here, before the disk is touched.
  const CharacterValues values = view_.CollectValues();
  const std::int32_t slot = slotMap_[static_cast<std::size_t>(position_)];
  std::optional<CharacterRecord> shown;
  if (slot == shownSlot_) shown = shownBytes_;
  record_ = session_->Save(slot, shown, values);
  if (shown && *shown != record_) {
    history_.Add(
        {ChangeHistory::Step::Kind::Save, RecordFullName(record_), {{slot, *shown, record_}}});
  }
  shownBytes_ = record_;
  // The list names the character as saved, at once.
  const auto row = static_cast<std::size_t>(position_);
  if (row < listedNames_.size()) {
    listedNames_[row] = RecordFullName(record_);
    view_.SetListRow(position_, NameText::Show(listedNames_[row]));
  }
  // The panel now holds what the file holds.
  unchanged_ = values;
  SetChanged(false);
  ShowHistory();
  if (listener_) listener_();
}

void EditorState::UndoClick() { WriteHistoryStep(true); }

void EditorState::RedoClick() { WriteHistoryStep(false); }

void EditorState::WriteHistoryStep(bool undo) {
  if (!file_ || readOnly_ || !session_) return;
  if ((undo ? history_.NextUndo() : history_.NextRedo()) == nullptr) return;
  // A changed character is asked about first; saved, it is the newest step.
  if (!MayLeave()) return;
  const ChangeHistory::Step* step = undo ? history_.NextUndo() : history_.NextRedo();
  if (step == nullptr) return;
  if (step->kind == ChangeHistory::Step::Kind::Restore) {
    // The whole file back as it was before the restore, or as the restore left it.
    session_->ReplaceWhole(undo ? step->wholeAfter : step->wholeBefore,
                           undo ? step->wholeBefore : step->wholeAfter);
    if (undo) {
      history_.Undone();
    } else {
      history_.Redone();
    }
    // Other characters may stand in other slots now: listed afresh, the history kept.
    const ChangeHistory kept = history_;
    ListOpenedFile();
    history_ = kept;
    ShowHistory();
    return;
  }
  // A refused write throws: the history stays as it was. The step's slots are written as one.
  std::vector<SaveSession::SlotWrite> writes;
  for (const ChangeHistory::SlotChange& change : step->writes) {
    writes.push_back(
        {change.slot, undo ? change.after : change.before, undo ? change.before : change.after});
  }
  session_->ReplaceAll(writes);
  if (undo) {
    history_.Undone();
  } else {
    history_.Redone();
  }
  ShowWrites(writes);
}

void EditorState::ShowWrites(const std::vector<SaveSession::SlotWrite>& writes) {
  const bool cameOrWent =
      std::any_of(writes.begin(), writes.end(), [](const SaveSession::SlotWrite& write) {
        return IsEmptyRecord(write.now) != IsEmptyRecord(write.with);
      });
  if (!cameOrWent) {
    ShowWritten(writes);
    return;
  }
  // The list has other rows now: listed afresh, the history and the character shown kept.
  const std::int32_t shown = ShownSlot();
  const ChangeHistory kept = history_;
  ListOpenedFile();
  history_ = kept;
  for (int row = 0; row < count_; ++row) {
    if (slotMap_[static_cast<std::size_t>(row)] == shown) ShowSlot(shown);
  }
  ShowHistory();
  if (listener_) listener_();
}

void EditorState::ShowWritten(const std::vector<SaveSession::SlotWrite>& writes) {
  // The list names each character as it now is, and the panel shows the one on screen anew.
  for (const SaveSession::SlotWrite& write : writes) {
    for (int row = 0; row < count_; ++row) {
      if (slotMap_[static_cast<std::size_t>(row)] != write.slot) continue;
      listedNames_[static_cast<std::size_t>(row)] = RecordFullName(write.with);
      view_.SetListRow(row, NameText::Show(listedNames_[static_cast<std::size_t>(row)]));
      if (row == position_) ShowRecord(write.slot);
    }
  }
  ShowPositionText();
  ShowHistory();
  if (listener_) listener_();
}

std::vector<CharacterTable::Entry> EditorState::ListedCharacters() {
  std::vector<CharacterTable::Entry> entries;
  if (!file_) return entries;
  const std::vector<std::uint8_t> bytes = ReadWhole(*file_);
  for (int row = 0; row < count_; ++row) {
    const std::int32_t slot = slotMap_[static_cast<std::size_t>(row)];
    const auto at = static_cast<std::size_t>(layout::SlotOffset(slot));
    CharacterRecord record{};
    if (at + record.size() > bytes.size()) continue;
    std::copy_n(bytes.begin() + static_cast<long>(at), record.size(), record.begin());
    if (IsEmptyRecord(record)) continue;
    if (const std::optional<CharacterValues> values = DecodeRecord(record)) {
      entries.push_back({slot, *values, record});
    }
  }
  return entries;
}

std::int32_t EditorState::ShownSlot() const {
  return count_ > 0 ? slotMap_[static_cast<std::size_t>(position_)] : -1;
}

void EditorState::ShowSlot(std::int32_t slot) {
  for (int row = 0; row < count_; ++row) {
    if (slotMap_[static_cast<std::size_t>(row)] != slot) continue;
    if (row == position_) return;
    CheckListed(row);
    if (!MayLeave()) return;
    position_ = row;
    view_.SetEnabled(form::Command::Next, position_ != count_ - 1);
    view_.SetEnabled(form::Command::Previous, position_ != 0);
    SelectRowQuietly(position_);
    ShowPosition();
    return;
  }
}

void EditorState::WriteStep(ChangeHistory::Step step) {
  if (!file_ || step.writes.empty()) return;
  if (readOnly_ || !session_) throw FileError(OpenTexts::SaveRefused(readOnlyWhy_));
  const std::int32_t shown = ShownSlot();
  const bool reachesShown =
      std::any_of(step.writes.begin(), step.writes.end(),
                  [shown](const ChangeHistory::SlotChange& write) { return write.slot == shown; });
  if (reachesShown && !MayLeave()) return;
  std::vector<SaveSession::SlotWrite> writes;
  for (const ChangeHistory::SlotChange& write : step.writes) {
    writes.push_back({write.slot, write.before, write.after});
  }
  session_->ReplaceAll(writes);
  history_.Add(std::move(step));
  ShowWrites(writes);
}

void EditorState::CopyCharacterClick() {
  if (!file_ || count_ < 1 || shownSlot_ < 0) return;
  // What the panel shows, edits included: a box that holds no number says so here.
  const CharacterValues values = view_.CollectValues();
  view_.SetClipboardText(CharacterClipboard::Text({{shownSlot_, values}}));
}

void EditorState::PasteCharacterClick() {
  if (!file_ || count_ < 1) return;
  PasteOnto(view_.ClipboardText(), {slotMap_[static_cast<std::size_t>(position_)]});
}

void EditorState::PasteOnto(const std::string& text, const std::vector<std::int32_t>& slots) {
  if (!file_ || slots.empty()) return;
  if (readOnly_ || !session_) throw FileError(OpenTexts::SaveRefused(readOnlyWhy_));
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    questions_.ShowNotice(std::string(Tr(TextId::ClipboardEmpty)));
    return;
  }
  if (text.size() > CharacterClipboard::kMaxBytes) {
    throw FileError(Tr(TextId::ClipboardTooLarge, {std::to_string(text.size())}));
  }
  // The shown character's own changes are asked about first, when the paste reaches it.
  const std::int32_t shown = count_ > 0 ? slotMap_[static_cast<std::size_t>(position_)] : -1;
  if (std::find(slots.begin(), slots.end(), shown) != slots.end() && !MayLeave()) return;

  const ImportPlan plan = RosterImport::Check(*file_, text, {CurrentLanguage(), slots, true});
  if (plan.problemCount > 0) {
    throw FileError(CharacterClipboard::Problems(plan));
  }
  if (plan.rows == 0) {
    questions_.ShowNotice(std::string(Tr(TextId::PasteNoCharacters)));
    return;
  }
  if (plan.changes.empty()) {
    questions_.ShowNotice(std::string(Tr(TextId::PasteNoChange)));
    return;
  }
  // A paste can be undone: the change is the default answer.
  if (!questions_.ConfirmChange(CharacterClipboard::Question(plan, slots.size()),
                                TextId::PasteButton, true)) {
    return;
  }
  ChangeHistory::Step step{ChangeHistory::Step::Kind::Paste, {}, {}};
  for (const ImportChange& change : plan.changes) {
    CharacterRecord after = change.shown;
    EncodeRecord(change.values, after);
    step.writes.push_back({change.slot, change.shown, after});
    step.big5Name = RecordFullName(change.shown);
  }
  // The shown character's changes were asked about already: nothing is asked twice.
  WriteStep(std::move(step));
}

void EditorState::ShowHistory() {
  const bool writable = file_ != nullptr && !readOnly_ && session_ != nullptr;
  const ChangeHistory::Step* undo = writable ? history_.NextUndo() : nullptr;
  const ChangeHistory::Step* redo = writable ? history_.NextRedo() : nullptr;
  const auto step = [](const ChangeHistory::Step& made) { return made.Text(); };
  view_.SetEnabled(form::Command::Undo, undo != nullptr);
  view_.SetEnabled(form::Command::Redo, redo != nullptr);
  view_.SetMenuCaption(form::Command::Undo, undo != nullptr
                                                ? Tr(TextId::UndoStepItem, {step(*undo)})
                                                : std::string(Tr(TextId::UndoItem)));
  view_.SetMenuCaption(form::Command::Redo, redo != nullptr
                                                ? Tr(TextId::RedoStepItem, {step(*redo)})
                                                : std::string(Tr(TextId::RedoItem)));
}

void EditorState::RestoreClick() {
  if (!file_) throw FileError(std::string(Tr(TextId::NoFileToRestore)));
  RestoreFile(file_->path());
}

void EditorState::RestoreFile(const std::filesystem::path& given) {
  // Asked first, as for an open: a save made now is among what the list compares with.
  const std::optional<CharacterValues> unchanged = unchanged_;
  if (!MayLeave()) return;
  const std::filesystem::path path = FullPath(given);

  std::optional<BackupEntry> chosen;
  try {
    const std::vector<BackupEntry> entries = BackupCatalog::List(path);
    const std::optional<BackupChoice> choice =
        questions_.ChooseBackup(entries, BackupChoice::Purpose::Restore);
    if (choice && choice->entry < entries.size()) {
      const BackupEntry& entry = entries[choice->entry];
      // The window does not let such an entry be chosen; nothing is written for one either way.
      if (!entry.refusal.empty()) {
        throw FileError(Tr(TextId::RestoreRefused, {PathText(entry.path), entry.refusal}));
      }
      // Some characters of the open file, whole: a step like a paste. A damaged or other file
      // is restored whole.
      const bool someOfOpen = choice->characters && file_ && FullPath(file_->path()) == path &&
                              !BackupCatalog::FileDamaged(entry);
      if (someOfOpen) {
        if (!choice->characters->empty()) {
          BringCharacters(entry, *choice->characters, ChangeHistory::Step::Kind::RestoreSome,
                          RestoreTexts::When(entry), TextId::RestoreSomeQuestion,
                          TextId::RestoreButton);
        }
        KeepChanges(unchanged);
        return;
      }
      if (questions_.ConfirmRestore(entry)) chosen = entry;
    }
  } catch (...) {
    KeepChanges(unchanged);
    throw;
  }
  if (!chosen) {
    KeepChanges(unchanged);
    return;
  }

  // The list, the panel and the next save all start from the file as it is after the restore,
  // opened as it was opened: by the path asked for, so that a VirtualStore copy is still told.
  const bool open = file_ && FullPath(file_->path()) == path;
  const std::filesystem::path reopen = open ? openedFor_ : path;
  const bool fixedPlace = open && fixedPlace_;
  // The file itself again when that is what was open, though the game has a copy of it.
  const bool real = open && redirectedFrom_.empty();
  const auto openAgain = [&](bool sayWhy) {
    OpenAttempt attempt = real ? OpenAttempt::MakeReal(reopen, OpenAttempt::Access::Update)
                               : OpenAttempt::Make(reopen, OpenAttempt::Access::Update);
    if (attempt.file) {
      TakeOpened(std::move(attempt), fixedPlace);
    } else {
      OpenedNothing(sayWhy ? std::optional<OpenProblem>(attempt.problem) : std::nullopt);
    }
  };
  // The file as it was, for 撤销; none where it cannot be read whole (it is damaged).
  std::vector<std::uint8_t> before;
  if (open) {
    try {
      before = ReadWhole(*file_);
    } catch (const FileError&) {
      before.clear();
    }
  }
  const ChangeHistory kept = history_;
  RestoreResult result;
  try {
    result = BackupRestore::Restore(path, chosen->path, clock_);
  } catch (const PartialWriteError&) {
    // The file may hold other bytes now: what it holds is shown, whatever the error says (which
    // is the one told).
    openAgain(false);
    throw;
  } catch (...) {
    KeepChanges(unchanged);
    throw;
  }
  if (result.kind == RestoreResult::Kind::AlreadySame && open && file_->StillAtItsPath()) {
    // The open file held the backup's bytes already; nothing changed.
    KeepChanges(unchanged);
  } else {
    openAgain(true);
    // The restore is a step of the history, after the earlier ones, when the file was read whole
    // before it and opens after it.
    if (!before.empty() && file_ && !readOnly_) {
      history_ = kept;
      ChangeHistory::Step step{ChangeHistory::Step::Kind::Restore, {}, {}};
      step.wholeBefore = std::move(before);
      try {
        step.wholeAfter = ReadWhole(*file_);
        if (step.wholeAfter != step.wholeBefore) history_.Add(std::move(step));
      } catch (const FileError&) {
      }
      ShowHistory();
    }
  }
  // A file that no longer opens keeps the open's error in the status line.
  if (file_) ShowStatus([entry = *chosen, result] { return RestoreTexts::Done(entry, result); });
}

void EditorState::BringCharacters(const BackupEntry& entry, const std::vector<std::int32_t>& slots,
                                  ChangeHistory::Step::Kind kind, const std::string& from,
                                  TextId question, TextId button) {
  if (!file_) return;
  if (readOnly_ || !session_) throw FileError(OpenTexts::SaveRefused(readOnlyWhy_));
  std::string reason;
  const std::optional<std::vector<std::uint8_t>> copy = FileBackup::ReadWhole(entry.path, reason);
  if (!copy) throw FileError(Tr(TextId::CatalogUnreadableFile, {PathText(entry.path), reason}));
  const std::vector<std::uint8_t> now = ReadWhole(*file_);
  ChangeHistory::Step step{kind, {}, {}};
  std::string changes;
  for (const CharacterDifference& difference : FileComparison::Between(now, *copy)) {
    if (std::find(slots.begin(), slots.end(), difference.slot) == slots.end()) continue;
    const CharacterRecord before = FileComparison::RecordAt(now, difference.slot);
    step.writes.push_back(
        {difference.slot, before, FileComparison::RecordAt(*copy, difference.slot)});
    if (step.big5Name.empty()) step.big5Name = RecordFullName(before);
    changes += "\n" + FileComparison::Line(difference);
  }
  if (step.writes.empty()) return;
  // One character is named by its name: the one it was, or the one that comes.
  if (step.writes.size() == 1 && IsEmptyRecord(step.writes.front().before)) {
    step.big5Name = RecordFullName(step.writes.front().after);
  }
  if (!questions_.ConfirmChange(Tr(question, {from, std::to_string(step.writes.size()), changes}),
                                button, true)) {
    return;
  }
  WriteStep(std::move(step));
}

void EditorState::CompareClick() {
  if (!file_) return;
  const std::optional<CharacterValues> unchanged = unchanged_;
  if (!MayLeave()) return;
  try {
    const std::optional<std::filesystem::path> other = chooser_.ChooseFile();
    if (!other) {
      KeepChanges(unchanged);
      return;
    }
    const BackupEntry entry = BackupCatalog::Describe(file_->path(), *other);
    if (!entry.refusal.empty()) {
      throw FileError(Tr(TextId::CompareRefused, {PathText(*other), entry.refusal}));
    }
    const std::optional<BackupChoice> choice =
        questions_.ChooseBackup({entry}, BackupChoice::Purpose::Compare);
    if (choice && choice->characters && !choice->characters->empty()) {
      BringCharacters(entry, *choice->characters, ChangeHistory::Step::Kind::Bring,
                      PathText(other->filename()), TextId::BringQuestion, TextId::BringButton);
    }
  } catch (...) {
    KeepChanges(unchanged);
    throw;
  }
  KeepChanges(unchanged);
}

void EditorState::CharacterHistoryClick(std::int32_t slot) {
  if (!file_ || count_ < 1) return;
  if (slot < 0) slot = ShownSlot();
  if (slot < 0) return;
  const std::optional<CharacterValues> unchanged = unchanged_;
  if (!MayLeave()) return;
  try {
    // The backups in which this character differs, each said by that difference alone.
    std::vector<BackupEntry> entries;
    for (BackupEntry& entry : BackupCatalog::List(FullPath(file_->path()))) {
      if (!entry.refusal.empty() || BackupCatalog::FileDamaged(entry)) continue;
      const auto found = std::find_if(
          entry.differences.begin(), entry.differences.end(),
          [slot](const CharacterDifference& difference) { return difference.slot == slot; });
      if (found == entry.differences.end()) continue;
      const CharacterDifference difference = *found;
      entry.differences = {difference};
      entry.differing = {difference.name};
      entry.otherBytesDiffer = false;
      entries.push_back(std::move(entry));
    }
    const std::optional<BackupChoice> choice =
        questions_.ChooseBackup(entries, BackupChoice::Purpose::History);
    if (choice && choice->entry < entries.size()) {
      BringCharacters(entries[choice->entry], {slot}, ChangeHistory::Step::Kind::RestoreSome,
                      RestoreTexts::When(entries[choice->entry]), TextId::RestoreSomeQuestion,
                      TextId::RestoreButton);
    }
  } catch (...) {
    KeepChanges(unchanged);
    throw;
  }
  KeepChanges(unchanged);
}

void EditorState::KeepChanges(const std::optional<CharacterValues>& unchanged) {
  if (!unchanged || unchanged_) return;
  unchanged_ = unchanged;
  UpdateChanged();
}

void EditorState::PanelEdited() {
  if (!renamingPanel_) UpdateChanged();
}

bool EditorState::MayClose() { return MayLeave(); }

void EditorState::UpdateChanged() {
  bool changed = false;
  // A file open for reading only takes no save, so there is no change to keep or ask about.
  if (unchanged_ && !readOnly_) {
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
  const std::string name =
      row < listedNames_.size() ? NameText::Show(listedNames_[row]) : std::string();
  switch (questions_.AskUnsaved(name)) {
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
