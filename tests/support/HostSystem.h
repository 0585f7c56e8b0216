#pragma once

#include <filesystem>
#include <functional>

namespace san8::test {

// What tests need to know about the system they run on, and the steps that differ on it.
class HostSystem {
 public:
  // Why a test that deletes a file while it is open cannot run under Wine.
  static constexpr const char* kWineKeepsDeletedFiles =
      "Wine keeps a deleted file at its path, with nothing to tell, while it is open; Windows "
      "does not open it again (or has removed its name)";

  // Why a test that deletes a file and makes it anew cannot tell them apart under Wine.
  static constexpr const char* kWineReusesFileNumbers =
      "Wine gives a file made anew the number of one just deleted (its inode); Windows numbers "
      "every new file afresh";

  // True for a Windows program running under Wine, which differs from Windows in a few
  // places a test can meet (a deleted file stays at its path while it is open).
  static bool IsWine();

  // Puts a copy of the open `file` in its place, by way of `aside`. Windows moves nothing over
  // an open file, so there the original is moved aside first.
  static void ReplaceByACopy(const std::filesystem::path& file, const std::filesystem::path& aside);

#ifndef _WIN32
  // Runs `check` as a user without root's right to pass over permissions (nobody), so that a
  // folder or file the test locks is locked for it; gives what `check` gave. In a child process
  // when the tests run as root, so what `check` finds wrong goes out through its result only.
  static bool AsOrdinaryUser(const std::function<bool()>& check);
  // Lets others into `folder` (read and pass through), as into a real home's folders: what a
  // check run as an ordinary user needs to reach the test's files.
  static void OpenToOthers(const std::filesystem::path& folder);
#endif
};

}  // namespace san8::test
