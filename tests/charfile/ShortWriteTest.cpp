// A slot write cut short, as a full disk or a file size limit cuts it: the part written must not
// stay in the file. The limit is a real one (RLIMIT_FSIZE), set in a child process so that the
// test program itself is not held to it.
#include <gtest/gtest.h>

#ifndef _WIN32

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "BinaryFile.h"
#include "CharacterFileAccess.h"
#include "PartialWriteError.h"
#include "SystemReason.h"
#include "TempFolder.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;

// What the child tells the test through its exit status.
enum ChildResult { kPutBack = 10, kNotPutBack = 11, kNoError = 12, kOtherError = 13 };

TEST(ShortWrite, ARecordCutShortByAFileSizeLimitIsTakenBackOut) {
  TempFolder temp;
  std::vector<std::uint8_t> before(static_cast<std::size_t>(layout::kSlotAreaEnd) + 37);
  std::mt19937 random(5);
  for (auto& b : before) b = static_cast<std::uint8_t>(random());
  const fs::path path = temp.Write("svd_sys.sav", before);
  const fs::path message = temp.path() / "message.txt";
  constexpr std::int32_t kSlot = 9;
  // The limit falls inside the slot: the first 100 of its bytes can be written, the rest not.
  const rlim_t limit = static_cast<rlim_t>(layout::SlotOffset(kSlot) + 100);

  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Past the limit a write fails with EFBIG instead of the process being killed.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit fsize{limit, limit};
    if (::setrlimit(RLIMIT_FSIZE, &fsize) != 0) ::_exit(kOtherError);
    int result = kNoError;
    std::string text;
    {
      auto file = CharacterFile::Open(path);
      if (!file) ::_exit(kOtherError);
      CharacterRecord record{};
      record.fill(0xEE);
      try {
        WriteSlot(*file, kSlot, record);
      } catch (const PartialWriteError& error) {
        result = error.putBack() ? kPutBack : kNotPutBack;
        text = error.what();
      } catch (const std::exception& error) {
        result = kOtherError;
        text = error.what();
      }
    }
    // Within the limit, so it can be written.
    if (std::FILE* out = std::fopen(message.c_str(), "wb")) {
      std::fwrite(text.data(), 1, text.size(), out);
      std::fclose(out);
    }
    ::_exit(result);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  const std::vector<std::uint8_t> said = BinaryFile::Read(message);
  const std::string text(said.begin(), said.end());
  EXPECT_EQ(WEXITSTATUS(status), kPutBack) << text;
  EXPECT_EQ(text, "保存失败：无法写入文件 " + path.string() + "：" + SystemReason(EFBIG) +
                      "。这个人物原来的内容已经写回，文件没有改动");
  EXPECT_EQ(BinaryFile::Read(path), before);
}

}  // namespace
}  // namespace san8::test

#else

TEST(ShortWrite, ARecordCutShortByAFileSizeLimitIsTakenBackOut) {
  GTEST_SKIP() << "a file size limit for one process is set with setrlimit, which Windows lacks";
}

#endif
