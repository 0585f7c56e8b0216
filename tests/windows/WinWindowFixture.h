/*
 * Lets a test work a real TMainForm and see what it would have told or asked the player. The
 * fixture builds the window around a recorder that stands in for the message boxes, so no question
 * waits for a person. A test sets the recorder's answers first, acts through the driver or
 * PressKey, then reads the controls and the recorded lists. The driver sends its messages directly
 * and its actions finish by draining the queue, so work the window posted to itself is done before
 * the test looks.
 */
#pragma once

// The editor's Windows window, made for real under Wine with a display and worked through its
// controls' messages as a player works it: what every file of its tests shares.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AboutFormLayout.h"
#include "BatchDialog.h"
#include "BinaryFile.h"
#include "CodeTables.h"
#include "Damage.h"
#include "Dpi.h"
#include "DropFilter.h"
#include "FileComparison.h"
#include "FileError.h"
#include "FileFaults.h"
#include "FontMaker.h"
#include "LanguageSetting.h"
#include "MainFormLayout.h"
#include "MessageDisplay.h"
#include "OpenTexts.h"
#include "OtherFormLeft.h"
#include "PlayerFlows.h"
#include "ProgramArguments.h"
#include "ProgramTitle.h"
#include "RestoreDialog.h"
#include "RestoreFormLayout.h"
#include "RestoreTexts.h"
#include "ScopedLanguage.h"
#include "SessionBackups.h"
#include "SystemReason.h"
#include "TAbout_Form.h"
#include "TMainForm.h"
#include "TempFolder.h"
#include "UnsavedText.h"
#include "WideText.h"

namespace san8::test {

namespace fs = std::filesystem;
using form::MainFormLayout;
using win::TMainForm;
using win::Utf8;
using win::Wide;

// What the window would have shown in message boxes.
class RecordingMessages : public win::MessageDisplay {
 public:
  // Title and text are joined as "title: text", so one comparison checks both.
  void ShowError(HWND, const std::string& title, const std::string& text) override {
    errors.push_back(title + ": " + text);
  }
  void ShowNotice(HWND, const std::string& title, const std::string& text) override {
    notices.push_back(title + ": " + text);
  }
  UnsavedAnswer AskUnsaved(HWND, const std::string&, const std::string& name) override {
    asked.push_back(name);
    // The question as the box would put it now.
    questions.push_back(UnsavedQuestionText(name));
    return answer;
  }
  // Keeps a copy of the list, so a test can look at what was offered even when it chooses nothing.
  std::optional<BackupChoice> ChooseBackup(HWND, UINT, const std::vector<BackupEntry>& entries,
                                           BackupChoice::Purpose) override {
    offered = entries;
    // The whole file, as 恢复整个文件 takes it.
    const std::optional<std::size_t> row = choose ? choose(entries) : std::nullopt;
    return row ? std::optional<BackupChoice>(BackupChoice{*row, ticked}) : std::nullopt;
  }
  bool ConfirmRestore(HWND, const std::string&, const BackupEntry& entry) override {
    confirmed.push_back(entry.path);
    return confirm;
  }
  CopyAnswer AskNewerRealFile(HWND, const std::string&, const fs::path& real,
                              const fs::path& copy) override {
    newerAsked.push_back({real, copy});
    return copyAnswer;
  }
  ReadOnlyAnswer AskReadOnly(HWND, const std::string& title, const fs::path& file) override {
    readOnlyAsked.push_back(title + ": " + PathText(file));
    return readOnlyAnswer;
  }
  bool OfferRestore(HWND, const std::string& title, const OpenProblem& problem,
                    std::size_t copies) override {
    restoreOffers.push_back(title + ": " + OpenTexts::RestoreOffer(problem, copies));
    return takeRestoreOffer;
  }
  bool ConfirmChange(HWND, const std::string&, const std::string& text, TextId,
                     bool changeIsDefault) override {
    changeQuestions.push_back(text);
    // Recorded apart from the answer, so a test can check which button was the default even when
    // it sets `changeAnswer`.
    changeDefaults.push_back(changeIsDefault);
    // As Enter answers, the default button, unless the test says.
    return changeAnswer.value_or(changeIsDefault);
  }
  std::optional<BatchChange> AskBatch(HWND, UINT, std::size_t characters) override {
    batchAsked.push_back(characters);
    return batchAnswer;
  }
  // One `tableFile` answers for opening and for saving alike. `tableFilesAsked` tells which of the
  // two was asked for.
  std::optional<fs::path> ChooseTableFile(HWND, bool forSaving) override {
    tableFilesAsked.push_back(forSaving);
    return tableFile;
  }
  std::vector<std::size_t> batchAsked;
  // While empty, the batch dialog counts as cancelled.
  std::optional<BatchChange> batchAnswer;
  std::vector<bool> tableFilesAsked;
  std::optional<fs::path> tableFile;
  // Empty means the default button is taken; a value overrides it for every later question until
  // the test changes it.
  std::optional<bool> changeAnswer;
  std::vector<std::string> changeQuestions;
  std::vector<bool> changeDefaults;
  std::vector<std::string> restoreOffers;
  bool takeRestoreOffer = false;
  // The answers start as Cancel, and the yes-or-no ones as false, so a test has to ask for
  // anything that goes further.
  UnsavedAnswer answer = UnsavedAnswer::Cancel;
  ReadOnlyAnswer readOnlyAnswer = ReadOnlyAnswer::Cancel;
  CopyAnswer copyAnswer = CopyAnswer::Cancel;
  std::vector<std::pair<fs::path, fs::path>> newerAsked;
  std::vector<std::string> readOnlyAsked;
  std::vector<std::string> asked;
  std::vector<std::string> questions;
  // Picks the backup to go back to; none when empty.
  std::function<std::optional<std::size_t>(const std::vector<BackupEntry>&)> choose;
  // The characters ticked in the entry chosen; nothing: 恢复整个文件.
  std::optional<std::vector<std::int32_t>> ticked;
  bool confirm = false;
  std::vector<BackupEntry> offered;
  std::vector<fs::path> confirmed;
  std::vector<std::string> errors;
  std::vector<std::string> notices;
};

inline fs::path ProgramFolder() {
  wchar_t name[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, name, MAX_PATH);
  return fs::path(name).parent_path();
}

// Lets the window paint and take what was posted to it.
inline void Pump() {
  // The null window in PeekMessageW takes messages for any window of this thread, child controls
  // included. It returns at once when the queue is empty, so this never waits for something that
  // has yet to be posted.
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

// A key pressed and let go where the keyboard is, with Shift or Ctrl held, through what the
// program's message loop does with it: shortcuts, then the dialog keys, then the control.
inline void PressKey(TMainForm& window, UINT key, UINT held = 0, UINT alsoHeld = 0) {
  BYTE keys[256] = {};
  ::GetKeyboardState(keys);
  // The whole key state is kept so that the held keys do not stay down for the next key or the
  // next test.
  BYTE before[256] = {};
  std::copy(std::begin(keys), std::end(keys), std::begin(before));
  for (const UINT down : {held, alsoHeld}) {
    // The high bit, 0x80, marks a key as down. A 0 in `held` or `alsoHeld` means no such key.
    if (down != 0) keys[down] = 0x80;
  }
  ::SetKeyboardState(keys);
  for (const UINT type : {WM_KEYDOWN, WM_KEYUP}) {
    // Looked up again for the release, because the press may have moved the keyboard to another
    // control, as Tab does.
    HWND focus = ::GetFocus();
    // The last value has the bits of a real key message: a repeat count of 1, and for the release
    // also bits 30 and 31, which say that the key was down and is now going up.
    MSG message{focus != nullptr ? focus : window.hwnd(),
                type,
                key,
                static_cast<LPARAM>(type == WM_KEYUP ? 0xC0000001 : 1),
                0,
                {}};
    // A key the window has taken must not go on to TranslateMessage, or a shortcut would also type
    // its character.
    if (window.TakeKeys(message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  ::SetKeyboardState(before);
  // Delivers the WM_CHAR that TranslateMessage posted. Its character was settled while the held
  // keys were still down, so restoring the state first does no harm.
  Pump();
}

// Gives the control's rectangle in its parent's client coordinates. The RECT is passed as two
// points, its top left and bottom right corners, hence the 2.
inline RECT InParent(HWND control) {
  RECT rect;
  ::GetWindowRect(control, &rect);
  ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

inline std::wstring WindowText(HWND window) {
  // Text longer than 511 characters comes back cut to that length.
  wchar_t text[512] = {};
  ::GetWindowTextW(window, text, 512);
  return text;
}

class WinWindowTest : public ::testing::Test {
 protected:
  WinWindowTest() {
    // A window class is registered once for the process while a fixture is built for each test, so
    // a function static keeps the second test from registering it again.
    static const bool registered = [] {
      TMainForm::Register(::GetModuleHandleW(nullptr));
      return true;
    }();
    (void)registered;
    window_ = std::make_unique<TMainForm>(::GetModuleHandleW(nullptr), messages_,
                                          std::vector<fs::path>{ProgramFolder()});
    // Shown without being activated. A test that depends on the window being in front calls
    // Activate first.
    window_->Show(SW_SHOWNOACTIVATE);
    Pump();
  }
  ~WinWindowTest() override {
    // The window goes first, then the queue is emptied, so messages left over from its end do not
    // reach the next test.
    window_.reset();
    Pump();
  }

  HWND Control(const std::string& name) const {
    HWND control = window_->Control(name);
    // Marks the test as failed but still returns null, so the caller goes on with a null handle.
    if (control == nullptr) ADD_FAILURE() << "no control named " << name;
    return control;
  }
  // The window in front, as the player's is.
  void Activate() {
    ::SetForegroundWindow(window_->hwnd());
    ::SetActiveWindow(window_->hwnd());
    Pump();
  }
  // The objectName of the control the keyboard is on.
  std::string KeyboardOn() const {
    HWND focus = ::GetFocus();
    for (const form::ControlEntry& described : form::MainFormLayout::Controls()) {
      // The null check matters: without it, a described control that has no window would match
      // when nothing has the keyboard.
      if (focus != nullptr && window_->Control(described.objectName) == focus) {
        return described.objectName;
      }
    }
    // Empty when nothing has the keyboard or when it is on something the layout does not describe.
    return focus == window_->hwnd() ? "the window itself" : "";
  }

  // Declared before `window_`, so it exists before the window it is given to and is destroyed
  // after it.
  RecordingMessages messages_;
  std::unique_ptr<TMainForm> window_;
};

// Works the window by its controls' messages, as the mouse and the keyboard do.
class WinDriver : public WindowDriver {
 public:
  explicit WinDriver(TMainForm& window) : window_(window) {}

  void OpenByButton(const fs::path& file) override {
    // Set before the click, because the click is sent and handled before Click returns.
    window_.state().SetCandidatePaths({file});
    Click("Load_Button");
  }

  void DropFile(const fs::path& file) override {
    // What Explorer hands the window: a DROPFILES block with the wide names after it.
    const std::wstring name = file.wstring();
    // The two extra characters end the name and then the list of names: a name of 5 characters
    // takes 7, which is 14 bytes after the header.
    const SIZE_T size = sizeof(DROPFILES) + (name.size() + 2) * sizeof(wchar_t);
    // GHND fills the block with zeros, which supplies both terminators, as the copy below writes
    // the name alone.
    HGLOBAL memory = ::GlobalAlloc(GHND, size);
    auto* drop = static_cast<DROPFILES*>(::GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    auto* names = reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(drop) + sizeof(DROPFILES));
    name.copy(names, name.size());
    ::GlobalUnlock(memory);
    ::SendMessageW(window_.hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
    Pump();
  }

  void Click(const std::string& name) override {
    HWND control = window_.Control(name);
    // Leaves this method but not the test, which runs on with a failure recorded.
    ASSERT_NE(control, nullptr) << name;
    RECT rect;
    ::GetClientRect(control, &rect);
    // Mouse button messages carry client coordinates, so half the client size is the middle of the
    // control.
    const LPARAM middle = MAKELPARAM(rect.right / 2, rect.bottom / 2);
    ::SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    ::SendMessageW(control, WM_LBUTTONUP, 0, middle);
    Pump();
  }

  void ClickRow(int row) override {
    HWND list = window_.Control("StringGrid");
    // Filled in the list's client coordinates, ready for the mouse messages. The list is not
    // scrolled here, so the row should already be in view.
    RECT item;
    ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    ::SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(list, WM_LBUTTONUP, 0, at);
    Pump();
  }

  void Type(const std::string& name, const std::string& utf8) override {
    HWND box = window_.Control(name);
    ASSERT_NE(box, nullptr) << name;
    ::SetFocus(box);
    ::SendMessageW(box, EM_SETSEL, 0, -1);
    ::SendMessageW(box, WM_CHAR, VK_BACK, 0);
    // One message for each UTF-16 unit, so a character outside the basic plane arrives as two. The
    // old text was selected and erased first, so an empty string leaves the box empty.
    for (wchar_t unit : Wide(utf8)) ::SendMessageW(box, WM_CHAR, unit, 0);
    Pump();
  }

  void Choose(const std::string& name, int item) override {
    // CB_SETCURSEL does not notify the parent, so CBN_SELCHANGE is sent by hand; without it the
    // window would not learn of the choice.
    HWND list = window_.Control(name);
    ASSERT_NE(list, nullptr) << name;
    ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    ::SendMessageW(::GetParent(list), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(list), CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(list));
    Pump();
  }

  void WheelOver(const std::string& name, int notches) override {
    HWND list = window_.Control(name);
    ASSERT_NE(list, nullptr) << name;
    // The focus is elsewhere: on the character list.
    ::SetFocus(window_.Control("StringGrid"));
    // The wheel message takes screen coordinates, unlike the clicks, so the window rectangle is
    // used. The distance goes in the high word: 2 notches are 240, and a negative number turns the
    // wheel towards the user.
    RECT rect;
    ::GetWindowRect(list, &rect);
    ::SendMessageW(list, WM_MOUSEWHEEL, MAKEWPARAM(0, notches * WHEEL_DELTA),
                   MAKELPARAM(rect.left + 5, rect.top + 5));
    Pump();
  }

  std::string Text(const std::string& name) override {
    return Utf8(WindowText(window_.Control(name)));
  }

  std::vector<std::string> Rows() override {
    HWND list = window_.Control("StringGrid");
    std::vector<std::string> rows;
    // A failed count is -1, which gives no rows.
    const LRESULT count = ::SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT r = 0; r < count; ++r) {
      wchar_t row[256] = {};
      ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(row));
      rows.push_back(Utf8(row));
    }
    return rows;
  }

  std::string Title() override { return Utf8(WindowText(window_.hwnd())); }

 private:
  // A reference, so the window must outlive the driver.
  TMainForm& window_;
};

}  // namespace san8::test
