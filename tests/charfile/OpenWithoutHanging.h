#pragma once

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <iostream>
#include <memory>

#include "CharacterFile.h"
#include "FileError.h"

namespace san8::test {

// Opens on another thread so that an open that blocks fails the test instead of hanging it.
inline std::unique_ptr<CharacterFile> OpenWithoutHanging(const std::filesystem::path& path) {
  auto opening = std::async(std::launch::async, [&] { return CharacterFile::Open(path); });
  if (opening.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    ADD_FAILURE() << "opening " << PathText(path) << " blocked";
#ifdef _WIN32
    // Nothing can free a thread that waits for a device: end the program as failed.
    std::cerr << "opening " << PathText(path) << " blocked\n";
    std::_Exit(1);
#else
    // Give a waiting reader its writer so the thread can end.
    const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
#endif
  }
  return opening.get();
}

}  // namespace san8::test
