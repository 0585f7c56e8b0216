#pragma once

#include <string>

namespace san8 {

// The question every window asks before a changed character is dropped (UTF-8), and its answers.
inline std::string UnsavedQuestionText(const std::string& characterName) {
  return "“" + characterName + "”的修改尚未保存，要保存吗？";
}
inline constexpr const char* kUnsavedSave = "保存";
inline constexpr const char* kUnsavedDontSave = "不保存";
inline constexpr const char* kUnsavedCancel = "取消";
// What Windows shows for the window on its screen of programs that hold up a shutdown.
inline constexpr const char* kUnsavedShutdownReason = "有未保存的人物修改";

}  // namespace san8
