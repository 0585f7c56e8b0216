#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace san8 {

// Every text a player reads, in both ways of writing Chinese, side by side in one table (the
// files under texts/), so that no text exists in one form and is missing in the other. A text
// may hold placeholders {1} to {9}, filled in by Tr; both forms hold the same ones.
enum class TextId {
// Qt's moc reads the headers of its classes without following this include.
#ifndef Q_MOC_RUN
#define SAN8_TEXT(name, simplified, traditional) name,
#include "table/All.def"
#undef SAN8_TEXT
#endif
};

struct TextEntry {
  std::string_view name;
  std::string_view simplified;
  std::string_view traditional;
};

// The whole table, in the order of TextId.
std::span<const TextEntry> AllTexts();

// The text in the language of this run (UTF-8).
std::string_view Tr(TextId id);
// The text with its placeholders {1}, {2} ... replaced by `values` in that order; a placeholder
// with no value stays as it is.
std::string Tr(TextId id, std::initializer_list<std::string_view> values);

// The same, in a given language.
std::string_view TextIn(TextId id, bool traditional);
std::string Fill(std::string_view text, std::initializer_list<std::string_view> values);

}  // namespace san8
