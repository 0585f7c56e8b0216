// The game's file in the Windows window: read-only, failed opens and saves, the game at work,
// backups and restores.
#include "WinWindowFixture.h"

namespace san8::test {
namespace {

std::string StatusOf(HWND bar) {
  wchar_t status[256] = {};
  ::SendMessageW(bar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(status));
  return Utf8(status);
}

TEST_F(WinWindowTest, AReadOnlyFileNamedIsAskedAboutAndTheAnswerIsDone) {
  for (const ReadOnlyAnswer answer :
       {ReadOnlyAnswer::MakeWritable, ReadOnlyAnswer::ReadOnly, ReadOnlyAnswer::Cancel}) {
    SCOPED_TRACE(static_cast<int>(answer));
    TempFolder scratch;
    const fs::path file = scratch.Write("svd_sys.sav", FlowFileBytes());
    ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
    window_ = std::make_unique<TMainForm>(::GetModuleHandleW(nullptr), messages_,
                                          std::vector<fs::path>{ProgramFolder()});
    messages_.readOnlyAsked.clear();
    messages_.readOnlyAnswer = answer;

    window_->OpenFile(file);

    EXPECT_EQ(messages_.readOnlyAsked,
              std::vector<std::string>{"win_window_tests: " + PathText(file)});
    EXPECT_TRUE(messages_.notices.empty());
    const bool readOnly = (::GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_READONLY) != 0;
    const std::string status = StatusOf(Control("StatusBar"));
    switch (answer) {
      case ReadOnlyAnswer::MakeWritable:
        EXPECT_FALSE(readOnly);
        EXPECT_EQ(status, "当前打开文件：svd_sys.sav  (1/3)");
        EXPECT_TRUE(::IsWindowEnabled(Control("Save_Button")));
        break;
      case ReadOnlyAnswer::ReadOnly: {
        EXPECT_TRUE(readOnly);
        EXPECT_EQ(status, "当前打开文件：svd_sys.sav  (1/3)" + OpenTexts::ReadOnlyStatus(false));
        EXPECT_FALSE(::IsWindowEnabled(Control("Save_Button")));
        EXPECT_NE(::GetMenuState(::GetMenu(window_->hwnd()), window_->MenuCommand("menu_save"),
                                 MF_BYCOMMAND) &
                      MF_GRAYED,
                  0u);
        WinDriver driver(*window_);
        EXPECT_EQ(driver.Text("first_name"), "刘");
        driver.Type("Edit_wuli", "100");
        EXPECT_EQ(Utf8(WindowText(window_->hwnd())), MainFormLayout::Title());
        driver.Click("Button_Next");
        EXPECT_EQ(driver.Text("first_name"), "关");
        EXPECT_TRUE(messages_.asked.empty());
        break;
      }
      case ReadOnlyAnswer::Cancel:
        // The player changed his mind: nothing opens and nothing is said.
        EXPECT_TRUE(readOnly);
        EXPECT_EQ(status, "");
        break;
    }
    EXPECT_EQ(BinaryFile::Read(file), FlowFileBytes());
    window_.reset();
    ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

TEST_F(WinWindowTest, AFileNamedThatDoesNotOpenIsToldWithTheProgramsTitle) {
  TempFolder scratch;
  const fs::path file = scratch.Write("svd_sys.sav", FlowFileBytes());
  // A file open before: nothing of it stays usable after the failed open.
  WinDriver driver(*window_);
  driver.OpenByButton(scratch.Write("before.sav", FlowFileBytes()));
  ASSERT_EQ(driver.Text("first_name"), "刘");
  // The game holding its file without sharing it.
  const HANDLE held = ::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  window_->OpenFile(file);
  ::CloseHandle(held);
  ASSERT_EQ(messages_.notices.size(), 1u);
  EXPECT_EQ(messages_.notices[0].rfind("win_window_tests: ", 0), 0u) << messages_.notices[0];
  EXPECT_NE(messages_.notices[0].find("可能是游戏正在运行，请先退出游戏"), std::string::npos)
      << messages_.notices[0];
  EXPECT_TRUE(messages_.errors.empty());
  EXPECT_EQ(StatusOf(Control("StatusBar")), "错误：无法打开文件 svd_sys.sav");
  EXPECT_EQ(::SendMessageW(Control("StringGrid"), LB_GETCOUNT, 0, 0), 1);
  EXPECT_EQ(driver.Text("first_name"), "");
  EXPECT_EQ(driver.Text("Edit_wuli"), "");
  EXPECT_FALSE(::IsWindowEnabled(Control("Save_Button")));
  EXPECT_FALSE(::IsWindowEnabled(Control("StringGrid")));
}

TEST_F(WinWindowTest, AFailedSaveIsShownWithTheProgramsTitle) {
  TempFolder scratch;
  const fs::path file = scratch.Write("svd_sys.sav", FlowFileBytes());
  WinDriver driver(*window_);
  driver.OpenByButton(file);
  driver.Type("Edit_wuli", "x");
  driver.Click("Save_Button");
  ASSERT_EQ(messages_.errors.size(), 1u);
  EXPECT_EQ(messages_.errors[0].rfind("win_window_tests: ", 0), 0u) << messages_.errors[0];
  EXPECT_EQ(BinaryFile::Read(file), FlowFileBytes());
}

// The game opens its file as it likes while the window has it open and idle (for reading
// sharing only reading, or for itself alone, or puts a new file in its place): the window holds
// no handle between its actions, so each succeeds. The next save writes, or, while the game
// still holds the file for itself or after it was replaced, says the true reason.
TEST_F(WinWindowTest, WhileTheWindowIsIdleTheGameMayOpenHoldAndReplaceItsFile) {
  TempFolder scratch;
  const fs::path file = scratch.Write("svd_sys.sav", FlowFileBytes());
  WinDriver driver(*window_);
  driver.OpenByButton(file);
  ASSERT_TRUE(messages_.errors.empty()) << messages_.errors.front();

  struct Opening {
    const char* how;
    DWORD access;
    DWORD share;
  };
  for (const Opening& o : {Opening{"reading, sharing only reading", GENERIC_READ, FILE_SHARE_READ},
                           Opening{"alone", GENERIC_READ | GENERIC_WRITE, 0}}) {
    const HANDLE game = ::CreateFileW(file.c_str(), o.access, o.share, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(game, INVALID_HANDLE_VALUE) << o.how << ": error " << ::GetLastError();
    ::CloseHandle(game);
  }
  driver.Type("Edit_wuli", "77");
  driver.Click("Save_Button");
  EXPECT_TRUE(messages_.errors.empty()) << messages_.errors.front();
  const std::vector<std::uint8_t> saved = BinaryFile::Read(file);
  EXPECT_NE(saved, FlowFileBytes());

  // Held by the game for itself all through the save: waited for, then refused with the
  // system's reason, and nothing written.
  {
    test::FileFaults shortWait;
    const HANDLE game = ::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(game, INVALID_HANDLE_VALUE) << ::GetLastError();
    driver.Type("Edit_wuli", "78");
    driver.Click("Save_Button");
    ::CloseHandle(game);
    ASSERT_EQ(messages_.errors.size(), 1u);
    EXPECT_NE(messages_.errors[0].find(WindowsReason(ERROR_SHARING_VIOLATION)), std::string::npos)
        << messages_.errors[0];
    EXPECT_EQ(BinaryFile::Read(file), saved);
  }

  // Replaced the way careful programs save, moved over it while the window is idle.
  const fs::path fresh = scratch.Write("svd_sys.new", FlowFileBytes());
  ASSERT_TRUE(::MoveFileExW(fresh.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING))
      << ::GetLastError();
  driver.Type("Edit_wuli", "79");
  driver.Click("Save_Button");
  ASSERT_EQ(messages_.errors.size(), 2u);
  EXPECT_NE(messages_.errors[1].find("在打开之后已被删除、移走或替换"), std::string::npos)
      << messages_.errors[1];
  EXPECT_EQ(BinaryFile::Read(file), FlowFileBytes());
}

// The index of the .bak among the backups offered, the oldest state.
std::optional<std::size_t> TheBak(const std::vector<BackupEntry>& entries) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].oldest) return i;
  }
  ADD_FAILURE() << "no .bak offered";
  return std::nullopt;
}

std::size_t FilesIn(const fs::path& folder) {
  std::size_t count = 0;
  if (fs::is_directory(folder)) {
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
  }
  return count;
}

// Makes `window` anew over `file`, opens it by the button and saves 武力 100 once, so the file
// has its backups; gives what 武力 showed before.
std::string OpenAndSaveOnce(std::unique_ptr<TMainForm>& window, RecordingMessages& messages,
                            const fs::path& file) {
  window = std::make_unique<TMainForm>(::GetModuleHandleW(nullptr), messages,
                                       std::vector<fs::path>{ProgramFolder()});
  WinDriver driver(*window);
  driver.OpenByButton(file);
  const std::string before = driver.Text("Edit_wuli");
  driver.Type("Edit_wuli", "100");
  driver.Click("Save_Button");
  messages.offered.clear();
  messages.confirmed.clear();
  return before;
}

TEST_F(WinWindowTest, TheRestoreCommandPutsTheChosenBackupBackOnlyWhenConfirmed) {
  struct Case {
    const char* name;
    bool choose;
    bool confirm;
    bool restored;
  };
  for (const Case c : {Case{"chosen and confirmed", true, true, true},
                       Case{"chosen, then 取消", true, false, false},
                       Case{"the dialog cancelled", false, true, false}}) {
    SCOPED_TRACE(c.name);
    TempFolder scratch;
    const fs::path file = scratch.Write("svd_sys.sav", FlowFileBytes());
    const std::string before = OpenAndSaveOnce(window_, messages_, file);
    WinDriver driver(*window_);
    ASSERT_NE(before, "100");
    const std::vector<std::uint8_t> saved = BinaryFile::Read(file);
    ASSERT_NE(saved, FlowFileBytes());
    const std::size_t copies = FilesIn(SessionBackups::Folder(file));
    messages_.choose = c.choose ? TheBak : nullptr;
    messages_.confirm = c.confirm;

    ::SendMessageW(window_->hwnd(), WM_COMMAND, window_->MenuCommand("restore1"), 0);
    Pump();

    EXPECT_TRUE(messages_.errors.empty()) << messages_.errors.front();
    messages_.errors.clear();
    EXPECT_FALSE(messages_.offered.empty());
    EXPECT_EQ(messages_.confirmed.size(), c.choose ? 1u : 0u);
    EXPECT_EQ(BinaryFile::Read(file), c.restored ? FlowFileBytes() : saved);
    // A restore first keeps the file as it was, so it can be undone; otherwise nothing is
    // written.
    EXPECT_EQ(FilesIn(SessionBackups::Folder(file)), copies + (c.restored ? 1 : 0));
    // The file is shown again as it is now.
    EXPECT_EQ(driver.Text("Edit_wuli"), c.restored ? before : "100");
  }
}

// Three characters saved; the .bak's 关羽 alone, ticked, comes back (the question's default
// makes the change), the other two stay as saved, and Ctrl+Z writes him back as he was.
TEST_F(WinWindowTest, OneTickedCharacterOfThreeComesBackAndCtrlZUndoesIt) {
  TempFolder scratch;
  const fs::path file = scratch.Write("svd_sys.sav", FlowFileBytes());
  OpenAndSaveOnce(window_, messages_, file);
  WinDriver driver(*window_);
  for (const int row : {1, 2}) {
    driver.ClickRow(row);
    driver.Type("Edit_wuli", "100");
    driver.Click("Save_Button");
  }
  const std::vector<std::uint8_t> saved = BinaryFile::Read(file);
  ASSERT_EQ(FileComparison::Between(saved, FlowFileBytes()).size(), 3u);
  messages_.choose = TheBak;
  messages_.ticked = std::vector<std::int32_t>{7};
  messages_.changeAnswer.reset();
  ::SendMessageW(window_->hwnd(), WM_COMMAND, window_->MenuCommand("restore1"), 0);
  Pump();
  EXPECT_TRUE(messages_.errors.empty()) << messages_.errors.front();
  EXPECT_TRUE(messages_.confirmed.empty());
  std::vector<std::uint8_t> expected = saved;
  const auto at = static_cast<std::size_t>(layout::SlotOffset(7));
  std::copy_n(FlowFileBytes().begin() + static_cast<std::ptrdiff_t>(at), layout::kSlotSize,
              expected.begin() + static_cast<std::ptrdiff_t>(at));
  EXPECT_EQ(BinaryFile::Read(file), expected);
  ::SetFocus(window_->Control("StringGrid"));
  PressKey(*window_, 'Z', VK_CONTROL);
  EXPECT_EQ(BinaryFile::Read(file), saved);
  messages_.ticked.reset();
}

// The file cut short or grown while it is open (a crash, a full disk): its backups are offered
// all the same, and the chosen one brings it back, length and all.
TEST_F(WinWindowTest, TheRestoreCommandBringsBackADamagedFile) {
  for (const std::size_t length : {std::size_t{5000}, FlowFileBytes().size() + 100}) {
    SCOPED_TRACE(length);
    TempFolder scratch;
    const fs::path file = scratch.Write("svd_sys.sav", FlowFileBytes());
    OpenAndSaveOnce(window_, messages_, file);
    const std::vector<std::uint8_t> damaged = Damage{"", length}.On(file, BinaryFile::Read(file));
    messages_.choose = TheBak;
    messages_.confirm = true;

    ::SendMessageW(window_->hwnd(), WM_COMMAND, window_->MenuCommand("restore1"), 0);
    Pump();

    EXPECT_TRUE(messages_.errors.empty()) << messages_.errors.front();
    messages_.errors.clear();
    ASSERT_EQ(messages_.offered.size(), 2u);
    for (const BackupEntry& entry : messages_.offered) EXPECT_EQ(entry.refusal, "");
    EXPECT_EQ(BackupCatalog::FileDamaged(messages_.offered[0]), length < FlowFileBytes().size());
    EXPECT_EQ(BinaryFile::Read(file), FlowFileBytes());
    // The damaged state was kept first.
    EXPECT_EQ(BinaryFile::Read(SessionBackups::Copies(file).back()), damaged);
  }
}

// Named by the player (a drop, the command line), a damaged file offers its backups at once;
// taken, it is brought back and opened.
TEST_F(WinWindowTest, ADamagedFileNamedByThePlayerOffersItsBackups) {
  TempFolder scratch;
  const fs::path file = scratch.Write("svd_sys.sav", FlowFileBytes());
  const std::string before = OpenAndSaveOnce(window_, messages_, file);
  const std::vector<std::uint8_t> damaged = Damage{"", 5000}.On(file, BinaryFile::Read(file));
  messages_.offered.clear();
  messages_.choose = TheBak;
  messages_.confirm = true;
  messages_.takeRestoreOffer = true;

  window_->OpenFile(file);
  Pump();

  ASSERT_EQ(messages_.restoreOffers.size(), 1u);
  EXPECT_NE(messages_.restoreOffers[0].find("5000"), std::string::npos)
      << messages_.restoreOffers[0];
  EXPECT_TRUE(messages_.errors.empty()) << messages_.errors.front();
  EXPECT_TRUE(messages_.notices.empty()) << messages_.notices.front();
  EXPECT_EQ(messages_.offered.size(), 2u);
  EXPECT_EQ(BinaryFile::Read(file), FlowFileBytes());
  EXPECT_EQ(BinaryFile::Read(SessionBackups::Copies(file).back()), damaged);
  // Opened: the first character as the .bak has it.
  EXPECT_EQ(WinDriver(*window_).Text("Edit_wuli"), before);
}

TEST_F(WinWindowTest, TheRestoreMenuItemWaitsForAnOpenFile) {
  HMENU menu = ::GetMenu(window_->hwnd());
  const UINT restore = window_->MenuCommand("restore1");
  ASSERT_NE(restore, 0u);
  EXPECT_EQ(::GetMenuState(menu, restore, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
  TempFolder scratch;
  WinDriver driver(*window_);
  driver.OpenByButton(scratch.Write("svd_sys.sav", FlowFileBytes()));
  EXPECT_EQ(::GetMenuState(menu, restore, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

// Works the real dialog from a timer that fires inside its own loop.
class DialogSteps {
 public:
  explicit DialogSteps(std::function<void(HWND)> step,
                       const wchar_t* className = win::RestoreDialog::kClassName)
      : step_(std::move(step)), className_(className) {
    current_ = this;
    timer_ = ::SetTimer(nullptr, 0, 10, &DialogSteps::Tick);
  }
  ~DialogSteps() {
    ::KillTimer(nullptr, timer_);
    current_ = nullptr;
  }
  bool ran() const { return ran_; }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (current_ == nullptr || current_->ran_) return;
    HWND dialog = ::FindWindowW(current_->className_, nullptr);
    if (dialog == nullptr || !::IsWindowVisible(dialog)) return;
    current_->ran_ = true;
    current_->step_(dialog);
  }
  static inline DialogSteps* current_ = nullptr;
  std::function<void(HWND)> step_;
  const wchar_t* className_;
  UINT_PTR timer_ = 0;
  bool ran_ = false;
};

// 批量修改's dialog worked by keys through its own loop: Space and the arrows tick skills in
// the first list, 全选 ticks every tactic, Enter takes it.
TEST_F(WinWindowTest, TheBatchDialogTicksByKeysAndTickAll) {
  const ScopedLanguage simplified(Language::Simplified);
  DialogSteps steps(
      [](HWND dialog) {
        HWND skills = ::FindWindowExW(dialog, nullptr, WC_LISTVIEWW, nullptr);
        HWND tactics = ::FindWindowExW(dialog, skills, WC_LISTVIEWW, nullptr);
        ASSERT_NE(tactics, nullptr);
        EXPECT_EQ(::SendMessageW(skills, LVM_GETITEMCOUNT, 0, 0), 22);
        EXPECT_EQ(::SendMessageW(tactics, LVM_GETITEMCOUNT, 0, 0), 15);
        // Each shows its first item at the top.
        for (HWND list : {skills, tactics}) {
          RECT first{};
          first.left = LVIR_BOUNDS;
          ::SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
          EXPECT_EQ(::SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 0);
          EXPECT_GE(first.top, 0);
          EXPECT_LT(first.top, 8);
        }
        HWND tacticsAll = ::FindWindowExW(
            dialog, ::FindWindowExW(dialog, nullptr, WC_BUTTONW, L"全选"), WC_BUTTONW, L"全选");
        ASSERT_NE(tacticsAll, nullptr);
        ::SendMessageW(tacticsAll, BM_CLICK, 0, 0);
        for (HWND level = nullptr;
             (level = ::FindWindowExW(dialog, level, WC_COMBOBOXW, nullptr)) != nullptr;) {
          // The last drop-down is the level's.
          if (::FindWindowExW(dialog, level, WC_COMBOBOXW, nullptr) == nullptr) {
            ::SendMessageW(level, CB_SETCURSEL, 6, 0);
          }
        }
        ::SetFocus(skills);
        for (const UINT key : {VK_SPACE, VK_DOWN, VK_DOWN, VK_SPACE, VK_RETURN}) {
          ::PostMessageW(::GetFocus(), WM_KEYDOWN, key, 0);
          ::PostMessageW(::GetFocus(), WM_KEYUP, key, 0xC0000000);
        }
      },
      win::BatchDialog::kClassName);
  const std::optional<BatchChange> change = win::BatchDialog::Ask(window_->hwnd(), 96, 3);
  EXPECT_TRUE(steps.ran());
  ASSERT_TRUE(change.has_value());
  EXPECT_EQ(change->Text(), "技能 +猛将 +智略；战法 全部 → 极");
}

std::optional<std::size_t> Row(const std::optional<BackupChoice>& choice) {
  return choice ? std::optional<std::size_t>(choice->entry) : std::nullopt;
}

int SelectedRow(HWND list) {
  return static_cast<int>(
      ::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void SelectRow(HWND list, int row) {
  LVITEMW state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&state));
}

std::string CellText(HWND list, int row, int column) {
  wchar_t text[256] = {};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = 256;
  ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return Utf8(text);
}

// The chosen copy's differences, ticked at first: Space unticks one by the keyboard, Enter
// takes the others; 恢复整个文件 takes the whole file; dragged larger, the lists take the room.
TEST_F(WinWindowTest, TheRestoreDialogTakesTheTickedCharactersOrTheWholeFile) {
  BackupEntry copy;
  copy.path = "copy.bak";
  copy.fileSize = copy.size = 18968;
  copy.characters = 3;
  copy.differing = {"刘备", "关羽"};
  CharacterDifference first;
  first.slot = 3;
  first.name = "刘备";
  first.fields = "武力 73 → 99";
  CharacterDifference second = first;
  second.slot = 7;
  second.name = "关羽";
  copy.differences = {first, second};
  const std::vector<BackupEntry> entries{copy};
  {
    DialogSteps steps([](HWND dialog) {
      HWND ticks = ::GetDlgItem(dialog, win::RestoreDialog::kTicksId);
      ASSERT_EQ(::SendMessageW(ticks, LVM_GETITEMCOUNT, 0, 0), 2);
      EXPECT_EQ(CellText(ticks, 0, 0), "刘备：武力 73 → 99");
      EXPECT_NE(ListView_GetCheckState(ticks, 0), 0u);
      EXPECT_NE(ListView_GetCheckState(ticks, 1), 0u);
      // Larger: the lists take the width and the height.
      RECT before{};
      ::GetWindowRect(ticks, &before);
      RECT frame{};
      ::GetWindowRect(dialog, &frame);
      ::SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left + 200,
                     frame.bottom - frame.top + 100, SWP_NOMOVE | SWP_NOZORDER);
      RECT after{};
      ::GetWindowRect(ticks, &after);
      EXPECT_EQ(after.right - after.left, before.right - before.left + 200);
      EXPECT_GT(after.bottom - after.top, before.bottom - before.top + 40);
      // Moved to a monitor at twice the scale: the frame Windows suggests (as far as this
      // desktop lets it grow), the lists laid out at least at twice their described size.
      ::GetWindowRect(dialog, &frame);
      RECT doubled{frame.left, frame.top, frame.left + 2 * (frame.right - frame.left),
                   frame.top + 2 * (frame.bottom - frame.top)};
      ::SendMessageW(dialog, WM_DPICHANGED, MAKEWPARAM(192, 192),
                     reinterpret_cast<LPARAM>(&doubled));
      RECT scaled{};
      ::GetWindowRect(ticks, &scaled);
      const int described = form::RestoreFormLayout::kWidth - 16;
      EXPECT_GE(scaled.right - scaled.left, 2 * described);
      ::SetFocus(ticks);
      for (const UINT key : {VK_SPACE, VK_RETURN}) {
        ::PostMessageW(::GetFocus(), WM_KEYDOWN, key, 0);
        ::PostMessageW(::GetFocus(), WM_KEYUP, key, 0xC0000000);
      }
    });
    const std::optional<BackupChoice> choice =
        win::RestoreDialog::Choose(window_->hwnd(), 96, entries);
    EXPECT_TRUE(steps.ran());
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->characters,
              std::optional<std::vector<std::int32_t>>(std::vector<std::int32_t>{7}));
  }
  {
    DialogSteps steps([](HWND dialog) {
      ::SendMessageW(::FindWindowExW(dialog, nullptr, WC_BUTTONW, L"恢复整个文件"), BM_CLICK, 0, 0);
    });
    const std::optional<BackupChoice> choice =
        win::RestoreDialog::Choose(window_->hwnd(), 96, entries);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->characters, std::nullopt);
  }
}

TEST_F(WinWindowTest, TheRestoreDialogOffersOnlyWhatCanBeRestored) {
  BackupEntry refused;
  refused.path = "refused.bak";
  refused.refusal = "只有 10 字节，不是完整的存档";
  // Of a whole file, with its characters.
  BackupEntry newer;
  newer.path = "newer.bak";
  newer.fileSize = newer.size = 18968;
  newer.characters = 3;
  newer.differing = {"刘备"};
  BackupEntry oldest;
  oldest.path = "svd_sys.sav.bak";
  oldest.oldest = true;
  const std::vector<BackupEntry> entries{refused, newer, oldest};

  {
    DialogSteps steps([&](HWND dialog) {
      EXPECT_EQ(Utf8(WindowText(dialog)), "恢复备份");
      HWND list = ::GetDlgItem(dialog, win::RestoreDialog::kListId);
      ASSERT_EQ(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 3);
      EXPECT_EQ(CellText(list, 0, 1), BackupCatalog::DifferenceText(refused));
      EXPECT_EQ(CellText(list, 1, 1), "1 人不同：刘备");
      EXPECT_EQ(CellText(list, 2, 0), RestoreTexts::When(oldest));
      // The window's own font: the same face at the same size.
      LOGFONTW inList{};
      LOGFONTW inWindow{};
      ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(list, WM_GETFONT, 0, 0)), sizeof(inList),
                   &inList);
      ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(Control("Label5"), WM_GETFONT, 0, 0)),
                   sizeof(inWindow), &inWindow);
      EXPECT_EQ(std::wstring(inList.lfFaceName), std::wstring(inWindow.lfFaceName));
      EXPECT_EQ(inList.lfHeight, inWindow.lfHeight);
      // The newest that can be restored comes selected; the refused one cannot be.
      EXPECT_EQ(SelectedRow(list), 1);
      SelectRow(list, 0);
      EXPECT_EQ(SelectedRow(list), 1);
      SelectRow(list, 2);
      EXPECT_EQ(SelectedRow(list), 2);
      ::SendMessageW(::GetDlgItem(dialog, win::RestoreDialog::kRestoreId), BM_CLICK, 0, 0);
    });
    EXPECT_EQ(Row(win::RestoreDialog::Choose(window_->hwnd(), 96, entries)),
              std::optional<std::size_t>(2));
    EXPECT_TRUE(steps.ran());
  }
  {
    // Esc chooses none.
    DialogSteps steps([](HWND dialog) {
      HWND list = ::GetDlgItem(dialog, win::RestoreDialog::kListId);
      ::PostMessageW(list, WM_KEYDOWN, VK_ESCAPE, 0);
    });
    EXPECT_EQ(win::RestoreDialog::Choose(window_->hwnd(), 96, entries), std::nullopt);
    EXPECT_TRUE(steps.ran());
  }
  {
    // Only a refused one: nothing to choose, 恢复 greyed.
    DialogSteps steps([](HWND dialog) {
      EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, win::RestoreDialog::kRestoreId)));
      HWND list = ::GetDlgItem(dialog, win::RestoreDialog::kListId);
      EXPECT_EQ(SelectedRow(list), -1);
      ::SendMessageW(dialog, WM_COMMAND, win::RestoreDialog::kRestoreId, 0);
      ::SendMessageW(dialog, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(win::RestoreDialog::Choose(window_->hwnd(), 96, {refused}), std::nullopt);
    EXPECT_TRUE(steps.ran());
  }
  {
    DialogSteps steps([](HWND dialog) {
      EXPECT_EQ(Utf8(WindowText(::GetDlgItem(dialog, win::RestoreDialog::kNoneId))),
                "这个存档还没有备份。");
      ::SendMessageW(dialog, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(win::RestoreDialog::Choose(window_->hwnd(), 96, {}), std::nullopt);
    EXPECT_TRUE(steps.ran());
  }
  // The window is usable again.
  EXPECT_TRUE(::IsWindowEnabled(window_->hwnd()));
}

}  // namespace
}  // namespace san8::test
