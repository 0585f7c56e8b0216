#include <gtest/gtest.h>

#include <string>

#include "FullWidthDigits.h"
#include "IntegerText.h"

namespace san8 {
namespace {

TEST(FullWidthDigits, EveryDigitAndSignBecomesItsAsciiFormAndNothingElseChanges) {
  struct Case {
    const char* text;
    const char* ascii;
  };
  for (const Case c : {
           Case{"９９", "99"},
           Case{"０１２３４５６７８９", "0123456789"},
           Case{"－５", "-5"},
           Case{"＋７", "+7"},
           Case{"＄４０", "$40"},
           // Mixed with ASCII, as a player who switched modes half-way types it.
           Case{"1０0", "100"},
           // Full-width letters and the ideographic space are no digits: left for the save
           // to refuse, as typed.
           Case{"ｘ４０", "ｘ40"},
           Case{"\u3000５",
                "\u3000"
                "5"},
           // Neighbours of the range, and text that only shares its first bytes.
           Case{"／：", "／："},
           Case{"张飞", "张飞"},
           // A cut-off sequence is left as it is.
           Case{"9\xEF\xBC", "9\xEF\xBC"},
           Case{"", ""},
       }) {
    EXPECT_EQ(FullWidthDigits::ToAscii(std::string(c.text)), c.ascii) << c.text;
  }
}

TEST(FullWidthDigits, CodePointsMapOneToOne) {
  for (char32_t digit = 0; digit < 10; ++digit) {
    EXPECT_EQ(FullWidthDigits::ToAscii(U'\uFF10' + digit), U'0' + digit);
  }
  EXPECT_EQ(FullWidthDigits::ToAscii(U'\uFF0B'), U'+');
  EXPECT_EQ(FullWidthDigits::ToAscii(U'\uFF0D'), U'-');
  EXPECT_EQ(FullWidthDigits::ToAscii(U'\uFF04'), U'$');
  for (char32_t other : {U'\uFF0F', U'\uFF1A', U'\uFF0C', U'\uFF05', U'9', U'张'}) {
    EXPECT_EQ(FullWidthDigits::ToAscii(other), other);
  }
}

TEST(FullWidthDigits, WhatTheyBecomeIsANumberTheSaveTakes) {
  EXPECT_EQ(ParseInteger(FullWidthDigits::ToAscii("９９")), 99);
  EXPECT_EQ(ParseInteger(FullWidthDigits::ToAscii("－１２８")), -128);
  EXPECT_EQ(ParseInteger(FullWidthDigits::ToAscii("＄６４")), 100);
}

}  // namespace
}  // namespace san8
