/*
 * Checks how an EditLimit cuts text being inserted between a head and a tail. One test supplies
 * its own two functions, one measuring a text and one giving the refusal for a character, and runs
 * a table of cases through Take. The other uses the ready-made NameBox limit, where size is
 * counted in bytes.
 */
#include "EditLimit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "NameText.h"

namespace san8 {
namespace {

// Counts characters; "x" can never be stored.
EditLimit Characters(std::size_t limit) {
  return EditLimit(
      limit,
      [](std::string_view text) -> std::optional<std::size_t> {
        // An x anywhere leaves the whole text without a size, not just that character.
        if (text.find('x') != std::string_view::npos) return std::nullopt;
        return NameText::Characters(text).size();
      },
      [](std::string_view character) -> std::optional<std::string> {
        if (character == "x") return "x 不能用";
        return std::nullopt;
      });
}

TEST(EditLimitTest, KeepsInOrderWhatFitsAndTellsTheFirstRefusal) {
  struct Case {
    const char* what;
    std::size_t limit;
    const char* head;
    const char* incoming;
    const char* tail;
    const char* kept;
    // Stays empty when characters are dropped only for lack of room.
    std::optional<std::string> refusal;
  };
  // With limit 3 and head "a", b and c bring the size to 3 and d would make 4, so "bc" is kept.
  const Case cases[] = {
      {"all fits", 4, "a", "bc", "d", "bc", std::nullopt},
      {"the rest does not fit, plainly", 3, "a", "bcd", "", "bc", std::nullopt},
      {"a refused character is left out and told", 4, "", "axb", "", "ab", "x 不能用"},
      {"only the first refusal is told", 4, "", "xx", "", "", "x 不能用"},
      {"Chinese counts as one each", 2, "刘", "备备", "", "备", std::nullopt},
      {"the tail counts too", 2, "", "ab", "c", "a", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const EditLimit::Insert insert = Characters(c.limit).Take(c.head, c.incoming, c.tail);
    EXPECT_EQ(insert.kept, c.kept);
    EXPECT_EQ(insert.refusal, c.refusal);
  }
}

TEST(EditLimitTest, ANameBoxCountsStoredBytes) {
  // A Chinese character takes two bytes, in GBK as in Big5.
  const EditLimit box = EditLimit::NameBox(4);
  // Three characters would need 6 bytes, so the third is dropped whole.
  EXPECT_EQ(box.Take("", "诸葛亮", "").kept, "诸葛");
  EXPECT_TRUE(box.Fits("ab"));
  EXPECT_FALSE(box.Fits("abcde"));
}

}  // namespace
}  // namespace san8
