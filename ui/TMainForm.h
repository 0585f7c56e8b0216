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
#include "CharacterTableState.h"
#include "CharacterTableWindow.h"
#include "CommandRunner.h"
#include "EditorState.h"
#include "EditorView.h"
#include "PanelBinding.h"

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
class FormBuilder;
class LimitedLineEdit;
class MessageBoxQuestions;
class OpenFileDialog;
class StringGridView;
class TAbout_Form;

// The editor's only working window: tool bar, character list, character panel, status line and
// main menu, built from its description (FormBuilder). Every command and event goes to the
// editor's CommandRunner; this class gives the flows its controls (EditorView).
class TMainForm : public QMainWindow, public EditorView {
  Q_OBJECT
 public:
  // `tableFolders`, when given, replaces the usual places the code tables are looked for.
  // `questions`, when given, asks in place of the window's own boxes (tests answer); it then
  // stands over this window.
  explicit TMainForm(ErrorDisplay& display,
                     std::optional<std::vector<std::filesystem::path>> tableFolders = std::nullopt,
                     QWidget* parent = nullptr, MessageBoxQuestions* questions = nullptr);
  ~TMainForm() override;

  // The About box that N81Click shows; start-up creates it after this window. Its close button
  // runs here too.
  void SetAboutForm(TAbout_Form* about);
  EditorState& state() { return *state_; }
  CharacterTableWindow& tableWindow() { return *tableWindow_; }
  CharacterTableState& table() { return *table_; }
  // EditorView
  void SetStatusText(const std::string& text) override;
  void SetStatusToolTip(const std::string& text) override;
  void SetListRows(const std::vector<std::string>& rows) override;
  void SetListRow(int row, const std::string& text) override;
  void SelectListRow(int row) override;
  int SelectedListRow() const override;
  void SetEnabled(form::Command command, bool enabled) override;
  void ShowValues(const CharacterValues& values) override;
  void ClearPanel() override;
  CharacterValues CollectValues() override;
  std::array<std::string, 3> PanelNames() override;
  void SetPanelNames(const std::array<std::string, 3>& names,
                     const std::array<std::string, 3>& big5) override;
  // A "*" before the title.
  void SetChangedMark(bool changed) override;

  std::string NameText(int name) override;
  void SetNameText(int name, const std::string& text) override;
  std::string AbilityText(int ability) override;
  int TacticLevel(int tactic) override;
  bool SkillChosen(int skill) override;
  void SetSkillChosen(int skill, bool chosen) override;
  void SetTacticLevel(int tactic, int level) override;
  void SetAbilityText(int ability, const std::string& text) override;
  // And Qt's own texts and the About box.
  void ShowWindowTexts() override;
  void ShowAbout() override;
  void HideAbout() override;
  void CloseWindow() override;
  void PutKeyboardOn(std::string_view objectName) override;
  void SetMenuCaption(form::Command command, const std::string& caption) override;
  void SetClipboardText(const std::string& text) override;
  std::string ClipboardText() override;

  // Handlers: each runs its command.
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
  void jn_1Click() { Run(form::Command::ToggleSkill, 0); }
  void jn_2Click() { Run(form::Command::ToggleSkill, 1); }
  void jn_3Click() { Run(form::Command::ToggleSkill, 2); }
  void jn_4Click() { Run(form::Command::ToggleSkill, 3); }
  void jn_5Click() { Run(form::Command::ToggleSkill, 4); }
  void jn_6Click() { Run(form::Command::ToggleSkill, 5); }
  void jn_7Click() { Run(form::Command::ToggleSkill, 6); }
  void jn_8Click() { Run(form::Command::ToggleSkill, 7); }
  void jn_9Click() { Run(form::Command::ToggleSkill, 8); }
  void jn_10Click() { Run(form::Command::ToggleSkill, 9); }
  void jn_11Click() { Run(form::Command::ToggleSkill, 10); }
  void jn_12Click() { Run(form::Command::ToggleSkill, 11); }
  void jn_13Click() { Run(form::Command::ToggleSkill, 12); }
  void jn_14Click() { Run(form::Command::ToggleSkill, 13); }
  void jn_15Click() { Run(form::Command::ToggleSkill, 14); }
  void jn_16Click() { Run(form::Command::ToggleSkill, 15); }
  void jn_17Click() { Run(form::Command::ToggleSkill, 16); }
  void jn_18Click() { Run(form::Command::ToggleSkill, 17); }
  void jn_19Click() { Run(form::Command::ToggleSkill, 18); }
  void jn_20Click() { Run(form::Command::ToggleSkill, 19); }
  void jn_21Click() { Run(form::Command::ToggleSkill, 20); }
  void jn_22Click() { Run(form::Command::ToggleSkill, 21); }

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
  void Run(form::Command command, int index = -1);
  // Accepts a drag that carries one local file, and opens the file when it is dropped; false
  // for any other drag.
  bool TakeFileDrag(QDropEvent* event);

  // Every control and menu item of the window's description, and the keyboard order; the
  // panel's controls taken by kind.
  void BuildControls();
  void PlaceBars();
  void CentreOnScreen();
  void CentreByFrame();
  void OnGridRowChanged();
  void CommitData(QSessionManager& manager);

  std::unique_ptr<MessageBoxQuestions> ownQuestions_;
  MessageBoxQuestions* questions_;
  std::optional<std::vector<std::filesystem::path>> tableFolders_;
  TAbout_Form* about_ = nullptr;
  std::unique_ptr<EditorState> state_;
  std::unique_ptr<CommandRunner> runner_;
  // 人物总表: its window is made when first shown.
  std::unique_ptr<CharacterTableWindow> tableWindow_;
  std::unique_ptr<CharacterTableState> table_;
  std::unique_ptr<FormBuilder> builder_;

  QWidget* client_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  StringGridView* grid_ = nullptr;
  std::array<LimitedLineEdit*, 3> names_{};  // first_name, last_name, nick_name
  // Edit_wuli, Edit_zhili, Edit_zhengzhi, Edit_meili
  std::array<LimitedLineEdit*, record::kAbilityCount> abilities_{};
  std::array<QToolButton*, record::kSkillCount> skills_{};
  std::array<QComboBox*, record::kTacticCount> tactics_{};
  QStatusBar* statusBar_ = nullptr;
  OpenFileDialog* openDialog_ = nullptr;

  PanelBinding panel_{*this};
  bool fillingList_ = false;
  bool changedMark_ = false;
  bool shownOnce_ = false;
  bool centredByFrame_ = false;
};

}  // namespace san8
