#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace san8::web {

// A JSON object written key by key, for the messages to the page. Texts are UTF-8.
class JsonText {
 public:
  JsonText& Add(std::string_view key, std::string_view text);
  JsonText& Add(std::string_view key, const char* text) { return Add(key, std::string_view(text)); }
  JsonText& Add(std::string_view key, int number);
  JsonText& Add(std::string_view key, bool value);
  // A value that is JSON already (an array, an object).
  JsonText& AddJson(std::string_view key, std::string_view json);
  std::string Done() const { return "{" + body_ + "}"; }

  // A text as a JSON string, quotes included.
  static std::string Quoted(std::string_view text);
  // Texts as a JSON array of strings; values already JSON as an array of them.
  static std::string Texts(const std::vector<std::string>& texts);
  static std::string Array(const std::vector<std::string>& json);

 private:
  void Key(std::string_view key);
  std::string body_;
};

}  // namespace san8::web
