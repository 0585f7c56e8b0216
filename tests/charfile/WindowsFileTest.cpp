// How the data file is opened on Windows: device names and folders never open and never
// block, and the game keeps full use of its file while the editor holds it open.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BinaryFile.h"
#include "CharacterFile.h"
#include "CharacterFileAccess.h"
#include "FakeFileChooser.h"
#include "FileError.h"
#include "NativeFile.h"
#include "OpenWithoutHanging.h"
#include "TempFolder.h"
#include "Utf8Path.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Entries(const fs::path& folder) {
  std::vector<fs::path> entries;
  for (const auto& entry : fs::directory_iterator(folder)) entries.push_back(entry.path());
  return entries;
}

TEST(WindowsFile, ADeviceNameIsNoFileAndIsNeverOpened) {
  TempFolder folder;
  const std::string in = folder.path().string() + "\\";
  // A regular file beside them, so a device name that fell through to it would show.
  BinaryFile::Write(folder.path() / "svd_sys.sav", std::vector<std::uint8_t>(200, 1));
  const std::vector<std::string> names = {"CON",
                                          "NUL",
                                          "nul",
                                          "COM1",
                                          "LPT1",
                                          "AUX",
                                          "PRN",
                                          "CONIN$",
                                          "CONOUT$",
                                          in + "NUL",
                                          in + "nul.sav",
                                          in + "COM1.sav",
                                          in + "lpt1.txt",
                                          in + "CON .sav",
                                          in + "conin$.sav",
                                          "c:\\sango8\\nul.sav",
                                          "\\\\.\\NUL",
                                          "\\\\.\\COM1"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(OpenWithoutHanging(Utf8Path(name)), nullptr);
  }
  EXPECT_EQ(Entries(folder.path()), std::vector<fs::path>{folder.path() / "svd_sys.sav"})
      << "opening made a file";
}

TEST(WindowsFile, AFolderDoesNotOpen) {
  TempFolder folder;
  fs::create_directory(folder.path() / "svd_sys.sav");
  for (const fs::path& path :
       {folder.path() / "svd_sys.sav", folder.path(), fs::path("c:\\"), fs::path("c:")}) {
    SCOPED_TRACE(path.string());
    EXPECT_EQ(OpenWithoutHanging(path), nullptr);
  }
}

TEST(WindowsFile, DevicesAndFoldersCountAsPlacesThatDoNotOpen) {
  TempFolder folder;
  const fs::path file = folder.Write("game/svd_sys.sav", std::vector<std::uint8_t>(200, 1));
  fs::create_directories(folder.path() / "svd_sys.sav");
  const std::vector<fs::path> places = {"NUL", folder.path() / "COM1.sav",
                                        folder.path() / "svd_sys.sav"};
  {
    std::vector<fs::path> candidates = places;
    candidates.push_back(file);
    FakeFileChooser chooser(Utf8Path("CON"));
    std::unique_ptr<CharacterFile> opened;
    OpenCharacterFile(opened, chooser, candidates);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->path(), file);
    EXPECT_EQ(chooser.asked(), 0);
  }
  {
    // None opens, and the player names a device: nothing is open.
    FakeFileChooser chooser(Utf8Path("CON"));
    std::unique_ptr<CharacterFile> opened = CharacterFile::Open(file);
    OpenCharacterFile(opened, chooser, places);
    EXPECT_EQ(opened, nullptr);
    EXPECT_EQ(chooser.asked(), 1);
  }
}

// A letter no drive has, from the end of the alphabet, as "q:".
std::wstring MissingDrive() {
  const DWORD drives = ::GetLogicalDrives();
  for (wchar_t letter = L'Z'; letter > L'D'; --letter) {
    if ((drives & (1u << (letter - L'A'))) == 0) return std::wstring(1, letter) + L":";
  }
  return {};
}

TEST(WindowsFile, APlaceOnADriveThatIsNotThereIsPassedOverWithoutAsking) {
  const std::wstring missing = MissingDrive();
  ASSERT_FALSE(missing.empty());
  TempFolder folder;
  const fs::path file = folder.Write("svd_sys.sav", std::vector<std::uint8_t>(200, 1));
  const fs::path nowhere = missing + L"\\sango8\\svd_sys.sav";

  EXPECT_FALSE(NativeFile::DriveReady(nowhere));
  for (const fs::path& ready : {file, fs::path("c:\\sango8\\svd_sys.sav"), fs::path("svd_sys.sav"),
                                fs::path("\\\\server\\share\\svd_sys.sav")}) {
    EXPECT_TRUE(NativeFile::DriveReady(ready)) << ready.string();
  }

  // With the error mode every program sets first, no system box asks for a disc.
  NativeFile::QuietDriveErrors();
  EXPECT_EQ(::GetErrorMode() & (SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX),
            static_cast<UINT>(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX));

  FakeFileChooser chooser;
  std::unique_ptr<CharacterFile> opened;
  OpenCharacterFile(opened, chooser, {nowhere, file});
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->path(), file);
  EXPECT_EQ(chooser.asked(), 0);
}

// The game opens its file as it likes; the editor's open handle must not stand in its way.
TEST(WindowsFile, TheGameMayWriteRenameAndDeleteItsFileWhileTheEditorHasItOpen) {
  TempFolder folder;
  const fs::path path = folder.Write("svd_sys.sav", std::vector<std::uint8_t>(200, 1));
  const fs::path aside = folder.path() / "svd_sys.old";
  const fs::path fresh = folder.Write("svd_sys.new", std::vector<std::uint8_t>(200, 2));
  const std::unique_ptr<CharacterFile> file = CharacterFile::Open(path);
  ASSERT_NE(file, nullptr);

  const HANDLE game =
      ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(game, INVALID_HANDLE_VALUE) << "the game cannot open its file: " << ::GetLastError();
  DWORD written = 0;
  EXPECT_TRUE(::WriteFile(game, "\x07", 1, &written, nullptr));
  ::CloseHandle(game);
  EXPECT_TRUE(file->StillAtItsPath());

  // Saving the way careful programs do: the old file aside, the new one in its place.
  ASSERT_TRUE(::MoveFileExW(path.c_str(), aside.c_str(), 0)) << ::GetLastError();
  EXPECT_FALSE(file->StillAtItsPath());
  ASSERT_TRUE(::MoveFileExW(fresh.c_str(), path.c_str(), 0)) << ::GetLastError();
  EXPECT_FALSE(file->StillAtItsPath());
  EXPECT_TRUE(::DeleteFileW(aside.c_str())) << ::GetLastError();
  EXPECT_EQ(BinaryFile::Read(path), std::vector<std::uint8_t>(200, 2));
}

}  // namespace
}  // namespace san8::test
