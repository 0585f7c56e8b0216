#pragma once

#include <windows.h>

#include <shellapi.h>

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CharacterRecord.h"
#include "CharacterTableState.h"
#include "CharacterTableWindow.h"
#include "CharacterValues.h"
#include "Command.h"
#include "CommandRunner.h"
#include "EditorState.h"
#include "EditorView.h"
#include "OpenFileDialog.h"
#include "PanelBinding.h"

namespace san8::win {

class TAbout_Form;
class Balloon;
class FormBuilder;
class MessageDisplay;
class NameBox;
class WindowQuestions;

// The editor's window on Windows, made with the Win32 controls (FormBuilder) from the one
// description of the window that the Qt window is made from too. Every command and event goes to
// the editor's CommandRunner; this class gives the flows its controls (EditorView).
class TMainForm : public EditorView {
 public:
  static constexpr const wchar_t* kClassName = L"San8EditorMainWindow";
  // Registers the window classes; once per process.
  static void Register(HINSTANCE instance);

  // Makes the window, hidden, centred on the screen. `tableFolders`, when given, replaces the
  // usual places the code tables are looked for.
  TMainForm(HINSTANCE instance, MessageDisplay& display,
            std::optional<std::vector<std::filesystem::path>> tableFolders = std::nullopt);
  ~TMainForm() override;
  TMainForm(const TMainForm&) = delete;
  TMainForm& operator=(const TMainForm&) = delete;

  HWND hwnd() const { return window_; }
  // The control of that objectName, or nullptr.
  HWND Control(std::string_view objectName) const;
  // The menu item's command number, or 0.
  UINT MenuCommand(std::string_view objectName) const;
  HWND balloon() const;
  TAbout_Form& about() { return *about_; }
  CharacterTableWindow& tableWindow() { return *tableWindow_; }
  EditorState& state() { return *state_; }
  UINT dpi() const { return dpi_; }
  // The DPI the client area is laid out at (Dpi::Fitting).
  UINT layoutDpi() const { return layout_; }

  // Runs the menu's shortcut keys (Ctrl+O, Ctrl+S) from anywhere in the window; true when
  // `message` was one of them and is done. The message loop asks before anything else.
  bool TranslateShortcut(MSG& message) const;
  // What the program's loop does with a message before it goes to its window: the shortcuts,
  // the table's keys, Tab and the keys of a dialog in this window, the table and the About
  // box. True when one took it.
  bool TakeKeys(MSG& message);
  // Shows the window; tells, once, which code table is missing.
  void Show(int how);
  // Opens a file named on the command line or dropped on the window.
  void OpenFile(const std::filesystem::path& path);
  // After the language of the run changed: every caption, menu, tool tip and font and the About
  // box in it, then the list's and the panel's names and the status line, the player's changes
  // kept (EditorState::LanguageChanged).
  void LanguageChanged();
  // The program ends when the window is destroyed.
  void QuitOnDestroy() { quitOnDestroy_ = true; }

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
  void SetChangedMark(bool changed) override;

  std::string NameText(int name) override;
  void SetNameText(int name, const std::string& text) override;
  std::string AbilityText(int ability) override;
  int TacticLevel(int tactic) override;
  bool SkillChosen(int skill) override;
  void SetSkillChosen(int skill, bool chosen) override;
  void SetTacticLevel(int tactic, int level) override;
  void SetAbilityText(int ability, const std::string& text) override;
  // And the About box's.
  void ShowWindowTexts() override;
  void ShowAbout() override;
  void HideAbout() override;
  // Posts WM_CLOSE: the window asks as its close button does.
  void CloseWindow() override;
  void PutKeyboardOn(std::string_view objectName) override;
  void SetMenuCaption(form::Command command, const std::string& caption) override;
  void SetClipboardText(const std::string& text) override;
  std::string ClipboardText() override;

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  // Every control and menu item of the window's description; the panel's controls by kind.
  void BuildControls();
  void Centre();
  void ApplyDpi(UINT dpi, const RECT* suggested);
  void OnCommand(int id, int code, HWND from);
  void BringForward();
  void OnDropFiles(HDROP drop);

  HINSTANCE instance_;
  std::unique_ptr<WindowQuestions> questions_;
  std::optional<std::vector<std::filesystem::path>> tableFolders_;
  HWND window_ = nullptr;
  UINT dpi_ = 96;
  std::unique_ptr<FormBuilder> builder_;
  // Places the controls and the balloon for dpi_, in the fonts of the language.
  void Place();
  // Puts the keyboard back on the control it was on (keyboard_).
  void GiveBackKeyboard();
  std::unique_ptr<Balloon> balloon_;
  HWND grid_ = nullptr;
  // The control the keyboard is on, or goes back to when the window is active again.
  HWND keyboard_ = nullptr;
  // The DPI the client area is laid out at: the monitor's, or less where that would not fit.
  UINT layout_ = 96;
  HWND status_ = nullptr;
  std::vector<std::unique_ptr<NameBox>> nameBoxes_;
  std::array<HWND, 3> names_{};
  std::array<HWND, record::kAbilityCount> abilities_{};
  std::array<HWND, record::kSkillCount> skills_{};
  std::array<HWND, record::kTacticCount> tactics_{};
  std::unique_ptr<TAbout_Form> about_;
  std::unique_ptr<EditorState> state_;
  std::unique_ptr<CommandRunner> runner_;
  // 人物总表: its window is made when first shown.
  std::unique_ptr<CharacterTableWindow> tableWindow_;
  std::unique_ptr<CharacterTableState> table_;
  PanelBinding panel_{*this};
  OpenFileDialog openDialog_;
  bool shownOnce_ = false;
  bool quitOnDestroy_ = false;
  bool blockingShutdown_ = false;
};

}  // namespace san8::win
