#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QMainWindow>

#include "CharacterRecord.h"
#include "CharacterText.h"
#include "ControlEntry.h"
#include "EditorState.h"
#include "EditorView.h"
#include "FileChooser.h"

class QAction;
class QComboBox;
class QFileDialog;
class QLabel;
class QPushButton;
class QSessionManager;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace san8 {

class ErrorDisplay;
class LimitedLineEdit;
class RestoreQuestionBoxes;
class RestoreQuestions;
class StringGridView;
class TAbout_Form;
class UnsavedQuestion;
class UnsavedQuestionBox;

// The editor's only working window: tool bar, character list, character panel, status line and
// main menu. The flows live in EditorState; this class gives them the controls.
class TMainForm : public QMainWindow, public EditorView, public FileChooser {
  Q_OBJECT
 public:
  // `tableFolders`, when given, replaces the usual places the code tables are looked for.
  explicit TMainForm(ErrorDisplay& display,
                     std::optional<std::vector<std::filesystem::path>> tableFolders = std::nullopt,
                     QWidget* parent = nullptr);
  ~TMainForm() override;

  // The About box that N81Click shows; start-up creates it after this window.
  void SetAboutForm(TAbout_Form* about) { about_ = about; }
  EditorState& state() { return *state_; }
  // Replaces the box that asks about unsaved changes (tests answer instead); nullptr brings the
  // box back.
  void SetUnsavedQuestion(UnsavedQuestion* question);
  // Replaces the dialog and the box of 恢复备份… (tests answer instead); nullptr brings them
  // back.
  void SetRestoreQuestions(RestoreQuestions* questions);

  // EditorView
  void SetStatusText(const std::string& text) override;
  void SetStatusToolTip(const std::string& text) override;
  void SetListRows(const std::vector<std::string>& rows) override;
  void SetListRow(int row, const std::string& text) override;
  void SelectListRow(int row) override;
  int SelectedListRow() const override;
  void SetEnabled(Control control, bool enabled) override;
  void ShowValues(const CharacterValues& values) override;
  void ClearPanel() override;
  CharacterValues CollectValues() override;
  std::array<std::string, 3> PanelNames() override;
  void SetPanelNames(const std::array<std::string, 3>& names,
                     const std::array<std::string, 3>& big5) override;
  UnsavedAnswer AskUnsaved(const std::string& characterName) override;
  // A "*" before the title.
  void SetChangedMark(bool changed) override;
  std::optional<std::size_t> ChooseBackup(const std::vector<BackupEntry>& entries) override;
  bool ConfirmRestore(const BackupEntry& entry) override;
  // In the error display's notice box: the warning icon and the program's title.
  void ShowOpenProblem(const OpenProblem& problem) override;
  bool OfferRestore(const OpenProblem& problem, std::size_t copies) override;
  void ShowNotice(const std::string& text) override;
  // A ReadOnlyQuestionBox.
  ReadOnlyAnswer AskReadOnly(const std::filesystem::path& file) override;
  CopyAnswer AskNewerRealFile(const std::filesystem::path& real,
                              const std::filesystem::path& copy) override;

  // FileChooser: the file-open dialog, for when none of the usual places has the file.
  std::optional<std::filesystem::path> ChooseFile() override;

  // Handlers.
  void FormCreate();
  void Load_ButtonClick();
  void Save_ButtonClick();
  void restore1Click();
  void Button_PrivClick();
  void Button_NextClick();
  void StringGridClick();
  void x1Click();
  void N81Click();
  // Switches between simplified and traditional Chinese at once.
  void language1Click();
  void full_jnClick();
  void full_zfClick();
  void full_nlClick();
  void jn_1Click() { ToggleSkill(1); }
  void jn_2Click() { ToggleSkill(2); }
  void jn_3Click() { ToggleSkill(3); }
  void jn_4Click() { ToggleSkill(4); }
  void jn_5Click() { ToggleSkill(5); }
  void jn_6Click() { ToggleSkill(6); }
  void jn_7Click() { ToggleSkill(7); }
  void jn_8Click() { ToggleSkill(8); }
  void jn_9Click() { ToggleSkill(9); }
  void jn_10Click() { ToggleSkill(10); }
  void jn_11Click() { ToggleSkill(11); }
  void jn_12Click() { ToggleSkill(12); }
  void jn_13Click() { ToggleSkill(13); }
  void jn_14Click() { ToggleSkill(14); }
  void jn_15Click() { ToggleSkill(15); }
  void jn_16Click() { ToggleSkill(16); }
  void jn_17Click() { ToggleSkill(17); }
  void jn_18Click() { ToggleSkill(18); }
  void jn_19Click() { ToggleSkill(19); }
  void jn_20Click() { ToggleSkill(20); }
  void jn_21Click() { ToggleSkill(21); }
  void jn_22Click() { ToggleSkill(22); }

  // Any edit the player makes in the panel.
  void PanelEdited();

  // The desktop session ends: as closing the window, asked about only when `mayAsk` (the
  // session manager lets us). False to keep the session going.
  bool MayEndSession(bool mayAsk);

  // Tells the player, once, which code table was not found.
  void TellMissingTables();

  // Opens a file named on the command line or dropped on the window, as a choice in the
  // dialog is opened.
  void OpenFile(const std::filesystem::path& path);

  // After the language of the run changed: every caption, menu, tool tip and font, Qt's own
  // texts and the About box in it, then the list's and the panel's names and the status line,
  // the player's changes kept (EditorState::LanguageChanged).
  void LanguageChanged();

 signals:
  // The window was closed: the program ends.
  void closed();

 protected:
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // A file dropped on the window is opened like a choice in the dialog.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Puts a character's texts into the panel's controls.
  void ShowText(const CharacterText& text);
  // Runs a handler for a signal of a control; an error it raises goes to the error display.
  template <class Sender, class Signal>
  void On(Sender* sender, Signal signal, void (TMainForm::*handler)()) {
    connect(sender, signal, this, [this, handler] { Handle(handler); });
  }
  void Handle(void (TMainForm::*handler)());
  void Handle(const std::function<void()>& action);
  // Accepts a drag that carries one local file, and opens the file when it is dropped; false
  // for any other drag.
  bool TakeFileDrag(QDropEvent* event);

  void BuildMenu();
  // The captions, menus, tool tips and fonts of the layout in the language of the run.
  void ShowTexts();
  // Every control of the window's description, in the client area, and their keyboard order.
  void BuildControls(QWidget* client);
  QWidget* BuildControl(const form::ControlEntry& described, QWidget* parent,
                        form::FontRole parentFont);
  QFileDialog& OpenDialog();
  void ShowFilterDescriptions();
  void PlaceBars();
  void CentreOnScreen();
  void CentreByFrame();
  void ToggleSkill(int k);
  void OnGridRowChanged();
  void CommitData(QSessionManager& manager);
  QWidget* ControlWidget(Control control) const;

  ErrorDisplay& display_;
  std::unique_ptr<UnsavedQuestionBox> ownQuestion_;
  UnsavedQuestion* question_;
  std::unique_ptr<RestoreQuestionBoxes> ownRestore_;
  RestoreQuestions* restore_;
  std::optional<std::vector<std::filesystem::path>> tableFolders_;
  TAbout_Form* about_ = nullptr;
  std::unique_ptr<EditorState> state_;

  QWidget* client_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QToolButton* loadButton_ = nullptr;
  QToolButton* saveButton_ = nullptr;
  QToolButton* privButton_ = nullptr;
  QToolButton* nextButton_ = nullptr;
  StringGridView* grid_ = nullptr;
  std::array<LimitedLineEdit*, 3> names_{};  // first_name, last_name, nick_name
  // Edit_wuli, Edit_zhili, Edit_zhengzhi, Edit_meili
  std::array<LimitedLineEdit*, record::kAbilityCount> abilities_{};
  std::array<QToolButton*, record::kSkillCount> skills_{};
  std::array<QComboBox*, record::kTacticCount> tactics_{};
  QPushButton* fullJn_ = nullptr;
  QPushButton* fullZf_ = nullptr;
  QPushButton* fullNl_ = nullptr;
  QStatusBar* statusBar_ = nullptr;
  QAction* menuSave_ = nullptr;
  QAction* menuRestore_ = nullptr;
  QFileDialog* openDialog_ = nullptr;

  // The character ShowValues last put into the panel.
  std::optional<CharacterValues> shownValues_;
  bool fillingList_ = false;
  bool changedMark_ = false;
  bool shownOnce_ = false;
  bool centredByFrame_ = false;
};

}  // namespace san8
