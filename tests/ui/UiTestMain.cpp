#include <gtest/gtest.h>

#include "EditorApplication.h"

// The tests drive the real windows, so the application object is ours: its notify() is what
// turns an escaped error into the error display.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests (CTest does it at build time) needs no windows, nor a display.
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  san8::EditorApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
