#include "NameTexts.h"

#include <initializer_list>

#include "Language.h"

namespace san8 {

namespace {

struct TwoForms {
  const char* simplified;
  const char* traditional;
};

constexpr TwoForms kControlCharacter = {"控制字符 %1 不是文字，游戏里无法显示",
                                        "控制字元 %1 不是文字，遊戲裡無法顯示"};
constexpr TwoForms kNotGbk = {"“%1”不是简体中文（GBK）里的字，游戏里无法保存",
                              "「%1」不是簡體中文（GBK）裡的字，遊戲裡無法儲存"};
constexpr TwoForms kNoBig5Form = {"“%1”在繁体（Big5）中没有对应的字，游戏里无法显示",
                                  "「%1」在繁體（Big5）中沒有對應的字，遊戲裡無法顯示"};
constexpr TwoForms kNotBig5 = {"“%1”不是繁体中文（Big5）里的字，游戏里无法显示",
                               "「%1」不是繁體中文（Big5）裡的字，遊戲裡無法顯示"};
constexpr TwoForms kBoxRefused = {"“%1”一栏中的%2，请改掉它再保存，文件没有改动",
                                  "「%1」欄中的%2，請修改後再儲存，檔案沒有變更"};
constexpr TwoForms kBoxNotBig5 = {
    "“%1”一栏中的“%2”保存后不是繁体（Big5）文字，游戏里无法显示，请改掉它再保存，文件没有改动",
    "「%1」欄中的「%2」儲存後不是繁體（Big5）文字，遊戲裡無法顯示，請修改後再儲存，檔案沒有變更"};

// The text in the language of the run, %1, %2 ... replaced by `values` in order.
std::string Fill(const TwoForms& forms, std::initializer_list<std::string_view> values) {
  const std::string_view form =
      CurrentLanguage() == Language::Traditional ? forms.traditional : forms.simplified;
  std::string text;
  for (std::size_t i = 0; i < form.size(); ++i) {
    const std::size_t n = i + 1 < form.size() ? static_cast<std::size_t>(form[i + 1] - '1') : 9;
    if (form[i] == '%' && n < values.size()) {
      text += values.begin()[n];
      ++i;
    } else {
      text += form[i];
    }
  }
  return text;
}

}  // namespace

std::string NameTexts::ControlCharacter(std::string_view code) {
  return Fill(kControlCharacter, {code});
}

std::string NameTexts::NotGbk(std::string_view character) { return Fill(kNotGbk, {character}); }

std::string NameTexts::NoBig5Form(std::string_view character) {
  return Fill(kNoBig5Form, {character});
}

std::string NameTexts::NotBig5(std::string_view character) { return Fill(kNotBig5, {character}); }

std::string NameTexts::BoxRefused(std::string_view box, std::string_view reason) {
  return Fill(kBoxRefused, {box, reason});
}

std::string NameTexts::BoxNotBig5(std::string_view box, std::string_view text) {
  return Fill(kBoxNotBig5, {box, text});
}

}  // namespace san8
