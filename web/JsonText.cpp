/*
 * Builds JSON by appending to one string: Key writes the separating comma and the quoted name, Add
 * or AddJson writes the value after it, and Done puts the braces around the whole.
 */
#include "JsonText.h"

#include <cstdio>

namespace san8::web {

std::string JsonText::Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    // Where char is signed, the bytes of a Chinese character are negative and would pass for
    // control characters below. As unsigned values they are 0x80 or more and are copied unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof(escaped), "\\u%04x", byte);
      quoted += escaped;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

std::string JsonText::Texts(const std::vector<std::string>& texts) {
  std::vector<std::string> quoted;
  quoted.reserve(texts.size());
  for (const std::string& text : texts) quoted.push_back(Quoted(text));
  return Array(quoted);
}

std::string JsonText::Array(const std::vector<std::string>& json) {
  std::string array = "[";
  for (std::size_t i = 0; i < json.size(); ++i) {
    if (i > 0) array += ',';
    array += json[i];
  }
  return array + "]";
}

void JsonText::Key(std::string_view key) {
  if (!body_.empty()) body_ += ',';
  body_ += Quoted(key);
  body_ += ':';
}

JsonText& JsonText::Add(std::string_view key, std::string_view text) {
  Key(key);
  body_ += Quoted(text);
  return *this;
}

JsonText& JsonText::Add(std::string_view key, int number) {
  Key(key);
  body_ += std::to_string(number);
  return *this;
}

// A const char* converts to bool more readily than to string_view, so without the header's
// overload for it a literal would end up here as true.
JsonText& JsonText::Add(std::string_view key, bool value) {
  Key(key);
  body_ += value ? "true" : "false";
  return *this;
}

JsonText& JsonText::AddJson(std::string_view key, std::string_view json) {
  Key(key);
  body_ += json;
  return *this;
}

}  // namespace san8::web
