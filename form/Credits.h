#pragma once

namespace san8::credits {

// What the program says about itself: in the main window's caption and in the About box.
inline constexpr const char* kCaption = "三国志 8 中文版 --  人物编辑器 v1.0";
inline constexpr const char* kCaptionCredit =
    "san8editor 1.0 · MIT 许可证 · 问题反馈：项目问题跟踪器";

inline constexpr const char* kAboutTitle = "关于本软件";
inline constexpr const char* kAboutHeading = "三国志 8  [中文版] 人物编辑器 ";
inline constexpr const char* kProgramLine = "三国志 8 中文版 人物编辑器";
inline constexpr const char* kVersionLine = "版本 1.0 (san8editor)";
inline constexpr const char* kLicenceLine = "以 MIT 许可证发布";
inline constexpr const char* kReportLine = "反馈：项目问题跟踪器";

}  // namespace san8::credits
