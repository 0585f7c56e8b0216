/*
 * Checks that an error message gets a closing full stop exactly when its last character sorts
 * above '.'.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ErrorText.h"

namespace san8 {
namespace {

struct DisplayCase {
  std::string message;
  bool getsFullStop;
};

void PrintTo(const DisplayCase& c, std::ostream* out) { *out << "'" << c.message << "'"; }

class ErrorDisplayTextTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(ErrorDisplayTextTest, AddsAFullStopOnlyAfterACharacterAboveIt) {
  const DisplayCase& c = GetParam();
  EXPECT_EQ(ErrorDisplayText(c.message), c.getsFullStop ? c.message + "." : c.message);
}

// The rule goes by character order, not by punctuation: '!' and ')' sort below '.' and get
// nothing, while the full-width 。 and ） sort above it and do get a stop. In UTF-8 é ends in byte
// 0xA9, which is negative as a signed char, yet it must count as above.
INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorDisplayTextTest,
    ::testing::Values(DisplayCase{"", false},
                      DisplayCase{"'abc' is not a valid integer value", true},
                      DisplayCase{"already ends.", false}, DisplayCase{"blank ", false},
                      DisplayCase{"wow!", false}, DisplayCase{"(see above)", false},
                      DisplayCase{"a-", false},   // '-' lies just below '.'
                      DisplayCase{"a/", true},    // '/' just above
                      DisplayCase{"'' is not", true}, DisplayCase{"12", true},
                      DisplayCase{"保存失败", true}, DisplayCase{"请重新打开文件。", true},
                      DisplayCase{"没有空间（ENOSPC）", true}, DisplayCase{"é", true},
                      DisplayCase{"emoji 😀", true}, DisplayCase{".", false},
                      DisplayCase{std::string("\x01"), false}));

}  // namespace
}  // namespace san8
