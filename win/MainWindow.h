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
#include "CharacterText.h"
#include "CharacterValues.h"
#include "Command.h"
#include "ControlEntry.h"
#include "EditLimit.h"
#include "EditorState.h"
#include "EditorView.h"
#include "FileChooser.h"
#include "FontRole.h"
#include "MenuEntry.h"

namespace san8::win {

class AboutBox;
class MessageDisplay;

// The editor's window on Windows, made with the Win32 controls from the one description of the
// window that the Qt window is made from too. The flows live in EditorState; this class gives
// them the controls.
class MainWindow : public EditorView, public FileChooser {
 public:
  static constexpr const wchar_t* kClassName = L"San8EditorMainWindow";
  // Registers the window classes; once per process.
  static void Register(HINSTANCE instance);

  // Makes the window, hidden, centred on the screen. `tableFolders`, when given, replaces the
  // usual places the code tables are looked for.
  MainWindow(HINSTANCE instance, MessageDisplay& display,
             std::optional<std::vector<std::filesystem::path>> tableFolders = std::nullopt);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  HWND hwnd() const { return window_; }
  // The control of that objectName, or nullptr.
  HWND Control(std::string_view objectName) const;
  // The menu item's command number, or 0.
  UINT MenuCommand(std::string_view objectName) const;
  HWND balloon() const { return balloon_; }
  AboutBox& about() { return *about_; }
  EditorState& state() { return *state_; }
  UINT dpi() const { return dpi_; }

  // Shows the window; tells, once, which code table is missing.
  void Show(int how);
  // Opens a file named on the command line or dropped on the window.
  void OpenFile(const std::filesystem::path& path);
  // Switches between simplified and traditional Chinese at once (the menu's language1).
  void SwitchLanguage();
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
  void SetEnabled(san8::Control control, bool enabled) override;
  void ShowValues(const CharacterValues& values) override;
  void ClearPanel() override;
  CharacterValues CollectValues() override;
  std::array<std::string, 3> PanelNames() override;
  void SetPanelNames(const std::array<std::string, 3>& names,
                     const std::array<std::string, 3>& big5) override;
  UnsavedAnswer AskUnsaved(const std::string& characterName) override;
  void SetChangedMark(bool changed) override;
  std::optional<std::size_t> ChooseBackup(const std::vector<BackupEntry>& entries) override;
  bool ConfirmRestore(const BackupEntry& entry) override;
  // A notice box: the warning icon and the program's title.
  void ShowOpenProblem(const OpenProblem& problem) override;
  bool OfferRestore(const OpenProblem& problem, std::size_t copies) override;
  void ShowNotice(const std::string& text) override;
  ReadOnlyAnswer AskReadOnly(const std::filesystem::path& file) override;
  CopyAnswer AskNewerRealFile(const std::filesystem::path& real,
                              const std::filesystem::path& copy) override;

  // FileChooser: the Windows file-open dialog.
  std::optional<std::filesystem::path> ChooseFile() override;

 private:
  // Puts a character's texts into the panel's controls.
  void ShowText(const CharacterText& text);
  struct Made {
    const form::ControlEntry* described;
    HWND hwnd;
    int id;
  };

  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK NameBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR, DWORD_PTR self);
  static LRESULT CALLBACK AbilityBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR, DWORD_PTR self);
  static LRESULT CALLBACK TacticListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR, DWORD_PTR self);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  void BuildMenu();
  // The captions, menus, tool tips and fonts of the layout in the language of the run.
  void ShowTexts();
  void BuildControls();
  void SetTabOrder();
  void MakeFonts();
  void Place();
  void Centre();
  void ApplyDpi(UINT dpi, const RECT* suggested);
  HFONT Font(form::FontRole role) const;

  // Runs a command of a control or a menu item; an error it raises is shown.
  void Run(form::Command command, int index);
  void Guarded(const std::function<void()>& action);
  void Report(const std::string& message);
  void OnCommand(int id, int code, HWND from);
  // Asks about a changed character before the window goes; false to stay.
  bool MayClose();
  void BringForward();
  void OnDropFiles(HDROP drop);
  // A typed character or a paste into a name box: what fits of it comes in, a character that
  // cannot be stored is refused with a balloon that says why.
  bool TypeIntoNameBox(HWND box, std::size_t index, const std::wstring& incoming);
  // Full-width digits and signs in an ability box, however they came in, become ASCII.
  void FoldAbilityBox(HWND box);
  void ShowBalloon(HWND box, const std::string& text);
  void HideBalloon();

  HWND ControlFor(form::Command command) const;
  std::wstring TextOf(HWND control) const;

  HINSTANCE instance_;
  MessageDisplay& display_;
  std::optional<std::vector<std::filesystem::path>> tableFolders_;
  HWND window_ = nullptr;
  HMENU menu_ = nullptr;
  UINT dpi_ = 96;
  std::vector<Made> controls_;
  std::map<int, const form::MenuEntry*> menuItems_;
  std::map<form::FontRole, HFONT> fonts_;
  std::vector<HICON> pictures_;
  HWND grid_ = nullptr;
  HWND status_ = nullptr;
  HWND statusTip_ = nullptr;
  HWND balloon_ = nullptr;
  std::array<HWND, 3> names_{};
  std::array<HWND, record::kAbilityCount> abilities_{};
  std::array<HWND, record::kSkillCount> skills_{};
  std::array<HWND, record::kTacticCount> tactics_{};
  std::vector<EditLimit> nameLimits_;
  wchar_t pendingHighSurrogate_ = 0;
  std::unique_ptr<AboutBox> about_;
  std::unique_ptr<EditorState> state_;
  std::optional<CharacterValues> shownValues_;
  std::wstring dialogFile_;
  bool shownOnce_ = false;
  bool quitOnDestroy_ = false;
  bool blockingShutdown_ = false;
};

}  // namespace san8::win
