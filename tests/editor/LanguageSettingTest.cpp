#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "HostSystem.h"
#include "LanguageChoice.h"
#include "LanguageSetting.h"
#include "ScopedEnv.h"
#include "ScopedLanguage.h"
#include "TempFolder.h"
#include "UserSystem.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace san8::test {
namespace {

namespace fs = std::filesystem;

constexpr auto S = Language::Simplified;
constexpr auto T = Language::Traditional;

// The locale glibc takes for messages: the first non-empty of LC_ALL, LC_MESSAGES, LANG.
TEST(SystemLanguage, FromEachLocaleAsGlibcReadsThem) {
  struct Case {
    const char* all;
    const char* messages;
    const char* lang;
    Language expected;
  };
  const Case cases[] = {
      {nullptr, nullptr, "zh_TW.UTF-8", T},
      {nullptr, nullptr, "zh_HK.Big5HKSCS", T},
      {nullptr, nullptr, "zh_MO.UTF-8", T},
      {nullptr, nullptr, "zh_TW.Big5", T},
      {nullptr, nullptr, "zh_TW", T},
      {nullptr, nullptr, "zh_TW.UTF-8@stroke", T},
      {nullptr, nullptr, "zh_CN.UTF-8", S},
      {nullptr, nullptr, "zh_SG.GBK", S},
      {nullptr, nullptr, "en_US.UTF-8", S},
      {nullptr, nullptr, "ja_JP.UTF-8", S},
      {nullptr, nullptr, "C", S},
      {nullptr, nullptr, "POSIX", S},
      {nullptr, nullptr, "zh_TWN.UTF-8", S},
      {nullptr, nullptr, nullptr, S},
      {"", "", "", S},
      // LC_ALL over everything, LC_MESSAGES over LANG; an empty one counts as unset.
      {"en_US.UTF-8", "zh_TW.UTF-8", "zh_TW.UTF-8", S},
      {"zh_HK.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8", T},
      {"", "zh_HK.UTF-8", "zh_CN.UTF-8", T},
      {nullptr, "zh_CN.UTF-8", "zh_TW.UTF-8", S},
      {nullptr, "", "zh_TW.UTF-8", T},
      {"", nullptr, "zh_MO.UTF-8", T},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.all ? c.all : "(unset)") + " " +
                 (c.messages ? c.messages : "(unset)") + " " + (c.lang ? c.lang : "(unset)"));
    EXPECT_EQ(UserSystem::LanguageOfLocale(c.all, c.messages, c.lang), c.expected);
  }
}

TEST(SystemLanguage, FromEachWindowsUiLanguage) {
  struct Case {
    std::uint16_t id;
    Language expected;
  };
  const Case cases[] = {
      {0x0404, T},  // zh-TW
      {0x0C04, T},  // zh-HK
      {0x1404, T},  // zh-MO
      {0x7C04, T},  // zh-Hant
      {0x0804, S},  // zh-CN
      {0x1004, S},  // zh-SG
      {0x0004, S},  // zh-Hans
      {0x0409, S},  // en-US
      {0x0411, S},  // ja-JP
      {0x0401, S},  // ar-SA: the Taiwan sublanguage of another language
      {0x0C0A, S},  // es-ES: the Hong Kong one
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UserSystem::LanguageOfWindows(c.id), c.expected) << std::hex << c.id;
  }
}

TEST(SettingsFolder, FromTheConfigHomeElseTheHomeFolder) {
  struct Case {
    const char* configHome;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/cfg", "/home/u", "/cfg/san8editor"},
      {nullptr, "/home/u", "/home/u/.config/san8editor"},
      {"", "/home/u", "/home/u/.config/san8editor"},
      {"cfg", "/home/u", "/home/u/.config/san8editor"},  // not absolute: not used
      {nullptr, nullptr, ""},
      {nullptr, "home", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.configHome ? c.configHome : "(unset)") + " " +
                 (c.home ? c.home : "(unset)"));
    EXPECT_EQ(UserSystem::SettingsFolderFrom(c.configHome, c.home), fs::path(c.expected));
  }
}

// This system's own answers, taken where the system keeps them.
TEST(SettingsFolder, WhereThisSystemKeepsTheUsersSettings) {
#ifdef _WIN32
  // Wine, as Windows, names the roaming application data in APPDATA too.
  const char* appData = std::getenv("APPDATA");
  ASSERT_NE(appData, nullptr);
  EXPECT_EQ(UserSystem::SettingsFolder(), fs::path(appData) / "san8editor");
#else
  const TempFolder folder;
  {
    const ScopedEnv config("XDG_CONFIG_HOME", folder.path().string());
    EXPECT_EQ(UserSystem::SettingsFolder(), folder.path() / "san8editor");
  }
  const ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
  const ScopedEnv home("HOME", folder.path().string());
  EXPECT_EQ(UserSystem::SettingsFolder(), folder.path() / ".config" / "san8editor");
#endif
}

#ifndef _WIN32
TEST(SystemLanguage, FollowsTheLocaleOfTheEnvironment) {
  const ScopedEnv all("LC_ALL", std::nullopt);
  const ScopedEnv messages("LC_MESSAGES", "zh_HK.Big5HKSCS");
  const ScopedEnv lang("LANG", "zh_CN.UTF-8");
  EXPECT_EQ(UserSystem::SystemLanguage(), T);
  const ScopedEnv overAll("LC_ALL", "C.UTF-8");
  EXPECT_EQ(UserSystem::SystemLanguage(), S);
}
#endif

TEST(LanguageSetting, TheFileTextNamesTheLanguage) {
  struct Case {
    const char* text;
    std::optional<Language> expected;
  };
  const Case cases[] = {
      {"language=zh_TW\n", T},
      {"language=zh_CN\n", S},
      {"\xEF\xBB\xBFlanguage=zh_TW\r\n", T},  // saved by Notepad
      {"# comment\n\n  language=zh-hk  \n", T},
      {"colour=red\nlanguage=zh_TW", T},  // another key is let be
      {"language=zh_TW\nlanguage=zh_CN\n", S},
      {"language=klingon\n", std::nullopt},
      {"language=zh_TW\nlanguage=\n", std::nullopt},
      {"language\n", std::nullopt},
      {"", std::nullopt},
      {"\xFF\xFE\x00l\x00", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LanguageSetting::Parse(c.text), c.expected) << c.text;
  }
  for (Language language : {S, T}) {
    EXPECT_EQ(LanguageSetting::Parse(LanguageSetting::TextFor(language)), language);
  }
}

TEST(LanguageSetting, RemembersInAFolderItMakesAndLeavesNothingElse) {
  const TempFolder folder;
  const LanguageSetting setting(folder.path() / "config" / "san8editor");
  EXPECT_EQ(setting.Read(), std::nullopt);  // nothing yet, not even the folder
  for (Language language : {T, S, T}) {
    ASSERT_TRUE(setting.Write(language));
    EXPECT_EQ(setting.Read(), language);
    EXPECT_EQ(TempFolder::NamesIn(setting.file().parent_path()),
              std::vector<std::string>{"settings"});
  }
}

// What stands where the file should be and is not a file of ours is as if nothing were
// remembered, and reading it never waits.
TEST(LanguageSetting, AnythingButItsOwnFileIsIgnored) {
  const TempFolder folder;
  const LanguageSetting setting(folder.path());
  const fs::path file = setting.file();
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"garbled", "\x01\x02 \xE4\xB8"},
      {"a language it does not speak", "language=en_US\n"},
      {"huge", "language=zh_TW\n" + std::string(LanguageSetting::kMaxBytes, '#')},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    folder.Write("settings", c.bytes);
    EXPECT_EQ(setting.Read(), std::nullopt) << c.what;
  }
  fs::remove(file);
  fs::create_directory(file);
  EXPECT_EQ(setting.Read(), std::nullopt) << "a folder";
  // Nor is a remembered language written over a folder.
  fs::create_directory(file / "inside");
  EXPECT_FALSE(setting.Write(T));
  EXPECT_EQ(TempFolder::NamesIn(folder.path()), std::vector<std::string>{"settings"});
  EXPECT_TRUE(fs::is_directory(file / "inside"));
#ifndef _WIN32
  fs::remove_all(file);
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  EXPECT_EQ(setting.Read(), std::nullopt) << "a FIFO";
#endif
}

#ifndef _WIN32
TEST(LanguageSetting, AnUnreadableFileOrAFolderThatCannotBeWrittenFailsQuietly) {
  const TempFolder folder;
  HostSystem::OpenToOthers(folder.path());
  const fs::path settings = folder.path() / "san8editor";
  const LanguageSetting setting(settings);
  ASSERT_TRUE(setting.Write(T));
  const uid_t nobody = 65534;
  // The file is nobody's but not readable to them; the folder is nobody's but not writable.
  ASSERT_EQ(::chown(setting.file().c_str(), nobody, nobody), 0);
  ASSERT_EQ(::chown(settings.c_str(), nobody, nobody), 0);
  fs::permissions(setting.file(), fs::perms::owner_write);
  fs::permissions(settings, fs::perms::owner_read | fs::perms::owner_exec);
  const bool quiet = HostSystem::AsOrdinaryUser(
      [&] { return setting.Read() == std::nullopt && !setting.Write(S); });
  fs::permissions(settings, fs::perms::owner_all);
  fs::permissions(setting.file(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(quiet);
  EXPECT_EQ(TempFolder::NamesIn(settings), std::vector<std::string>{"settings"});
  EXPECT_EQ(setting.Read(), T);
  // A file where the folder should be: nothing can be made.
  const LanguageSetting blocked(setting.file() / "san8editor");
  EXPECT_FALSE(blocked.Write(T));
}
#endif

TEST(LanguageChoice, TheCommandLineThenTheRememberedThenTheSystems) {
  struct Case {
    std::optional<Language> commandLine;
    std::optional<Language> remembered;
    Language system;
    Language expected;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, S, S},
      {std::nullopt, std::nullopt, T, T},
      {std::nullopt, T, S, T},
      {std::nullopt, S, T, S},
      {S, T, T, S},
      {T, S, S, T},
      {T, std::nullopt, S, T},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LanguageChoice::For(c.commandLine, c.remembered, c.system), c.expected);
  }
}

// The whole choice at a start, from this user's real settings folder and locale as the
// environment gives them.
TEST(LanguageChoice, AtStartFromTheSettingAndTheSystem) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows keeps the settings in the user's application data, which the "
                  "environment does not move; the parts are tried one by one above";
#else
  const ScopedLanguage restore(S);
  const TempFolder folder;
  const ScopedEnv config("XDG_CONFIG_HOME", folder.path().string());
  const ScopedEnv all("LC_ALL", std::nullopt);
  const ScopedEnv messages("LC_MESSAGES", std::nullopt);
  const ScopedEnv lang("LANG", "zh_TW.UTF-8");
  EXPECT_EQ(LanguageChoice::AtStart(std::nullopt), T);  // no setting: the system's
  EXPECT_EQ(CurrentLanguage(), T);

  ASSERT_TRUE(RememberLanguage(S));
  EXPECT_EQ(RememberedLanguage(), S);
  EXPECT_TRUE(fs::is_regular_file(folder.path() / "san8editor" / "settings"));
  EXPECT_EQ(LanguageChoice::AtStart(std::nullopt), S);  // the setting over the system
  EXPECT_EQ(CurrentLanguage(), S);

  // The command line wins, and is not remembered.
  EXPECT_EQ(LanguageChoice::AtStart(T), T);
  EXPECT_EQ(RememberedLanguage(), S);

  // A garbled setting gives way to the system again.
  folder.Write("san8editor/settings", "language=\xE7\xB9\x81\n");
  EXPECT_EQ(LanguageChoice::AtStart(std::nullopt), T);
#endif
}

}  // namespace
}  // namespace san8::test
