/*
 * Checks which texts ParseInteger takes as a signed 32-bit number and how it refuses the rest. One
 * table feeds a single parameterized test: a row with a value must convert to it, and a row
 * without one must throw IntegerTextError with the whole text quoted in its message.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "IntegerText.h"

namespace san8 {
namespace {

struct IntegerCase {
  std::string text;
  std::optional<std::int32_t> value;  // none: the text is no whole number
};

// googletest finds this by argument-dependent lookup and uses it to show the parameter; the quotes
// make rows of bare spaces readable.
void PrintTo(const IntegerCase& c, std::ostream* out) { *out << "'" << c.text << "'"; }

class ParseIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ParseIntegerTest, ConvertsOrNamesTheWholeText) {
  const IntegerCase& c = GetParam();
  if (c.value) {
    EXPECT_EQ(ParseInteger(c.text), *c.value);
    return;
  }
  // Returning a number is itself a failure here, and an exception of another type escapes the
  // catch and fails the test too.
  try {
    const std::int32_t got = ParseInteger(c.text);
    ADD_FAILURE() << "gave " << got;
  } catch (const IntegerTextError& e) {
    EXPECT_EQ(std::string(e.what()), "'" + c.text + "' is not a valid integer value");
  }
}

// Range is judged by value, not by digit count: $0000000000FF is 255, while $80000000 is
// 2147483648, one too many, and is refused rather than wrapped to a negative. The last two rows
// exceed 64 bits; 184467440737095516170 is ten times 2^64 plus 10, so a sum that wrapped would
// pass as 10. Spaces may only lead, and a sign may not stand before a hexadecimal prefix.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseIntegerTest,
    ::testing::Values(
        // Accepted forms.
        IntegerCase{" 50", 50}, IntegerCase{"+7", 7}, IntegerCase{"007", 7},
        IntegerCase{"$64", 100}, IntegerCase{"x1F", 31}, IntegerCase{"0XfF", 255},
        IntegerCase{"-128", -128}, IntegerCase{"0", 0}, IntegerCase{"-0", 0},
        IntegerCase{"   99", 99}, IntegerCase{"X0a", 10}, IntegerCase{"0x00", 0},
        IntegerCase{"$0000000000FF", 255}, IntegerCase{"000000000000042", 42},
        IntegerCase{"2147483647", 2147483647}, IntegerCase{"-2147483648", INT32_MIN},
        IntegerCase{"$7FFFFFFF", 2147483647},
        // Refused forms.
        IntegerCase{"", std::nullopt}, IntegerCase{" ", std::nullopt},
        IntegerCase{"   ", std::nullopt}, IntegerCase{"-", std::nullopt},
        IntegerCase{"+", std::nullopt}, IntegerCase{"5 ", std::nullopt},
        IntegerCase{"abc", std::nullopt}, IntegerCase{"$", std::nullopt},
        IntegerCase{"0x", std::nullopt}, IntegerCase{"x", std::nullopt},
        IntegerCase{"1-", std::nullopt}, IntegerCase{"+-5", std::nullopt},
        IntegerCase{"- 5", std::nullopt}, IntegerCase{"\t5", std::nullopt},
        IntegerCase{"-$10", std::nullopt}, IntegerCase{"+0x10", std::nullopt},
        IntegerCase{"00x5", std::nullopt}, IntegerCase{"0x1G", std::nullopt},
        IntegerCase{"$ 1", std::nullopt}, IntegerCase{"1.5", std::nullopt},
        IntegerCase{"５", std::nullopt}, IntegerCase{"99999999999", std::nullopt},
        IntegerCase{"2147483648", std::nullopt}, IntegerCase{"-2147483649", std::nullopt},
        IntegerCase{"$80000000", std::nullopt}, IntegerCase{"$100000000", std::nullopt},
        IntegerCase{"$FFFFFFFFFFFFFFFF1", std::nullopt},
        IntegerCase{"184467440737095516170", std::nullopt}));

}  // namespace
}  // namespace san8
