#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "Big5Text.h"
#include "GbkText.h"
#include "Language.h"
#include "Texts.h"

namespace san8::test {
namespace {

std::multiset<std::string> PlaceholdersOf(std::string_view text) {
  static const std::regex placeholder(R"(\{[1-9]\})");
  std::multiset<std::string> found;
  const std::string copy(text);
  for (auto it = std::sregex_iterator(copy.begin(), copy.end(), placeholder);
       it != std::sregex_iterator(); ++it) {
    found.insert(it->str());
  }
  return found;
}

// Every text has both forms, with the same placeholders, and each form can be written in the
// code page of the systems that read it (Windows' message boxes of the other code page still show
// it, but a form that needs the other code page was converted by a tool, not written).
TEST(TextTable, EveryTextHasBothFormsWithTheSamePlaceholders) {
  for (const TextEntry& entry : AllTexts()) {
    SCOPED_TRACE(std::string(entry.name));
    EXPECT_FALSE(entry.simplified.empty());
    EXPECT_FALSE(entry.traditional.empty());
    EXPECT_EQ(PlaceholdersOf(entry.simplified), PlaceholdersOf(entry.traditional));
    EXPECT_TRUE(GbkText::FromUtf8(entry.simplified).has_value()) << entry.simplified;
    EXPECT_TRUE(Big5Text::FromUtf8(entry.traditional).has_value()) << entry.traditional;
  }
}

TEST(TextTable, TrFollowsTheLanguageAndFillsPlaceholdersInOrder) {
  SetCurrentLanguage(Language::Traditional);
  const std::string traditional(Tr(TextId::Cancel));
  SetCurrentLanguage(Language::Simplified);
  EXPECT_EQ(traditional, TextIn(TextId::Cancel, true));
  EXPECT_EQ(std::string(Tr(TextId::Cancel)), TextIn(TextId::Cancel, false));

  struct Case {
    const char* text;
    std::initializer_list<std::string_view> values;
    const char* filled;
  };
  const Case cases[] = {
      {"“{1}”不认识选项“{2}”", {"export", "-x"}, "“export”不认识选项“-x”"},
      {"{2}在{1}之后", {"甲", "乙"}, "乙在甲之后"},
      {"{1}{1}", {"再"}, "再再"},
      {"没有{3}的值", {"a"}, "没有{3}的值"},  // no value: left as written
      {"{1}", {"{2}"}, "{2}"},                // a value is never read again
      {"{0} {x} {", {"a"}, "{0} {x} {"},
  };
  for (const Case& c : cases) EXPECT_EQ(Fill(c.text, c.values), c.filled) << c.text;
}

}  // namespace
}  // namespace san8::test
