#pragma once

namespace san8::form {

// The characters a font must hold. Windows picks a font by its character set as much as by its
// name, and only a font of the right set draws Chinese without help.
enum class CharacterSet {
  // Whatever the system's fonts hold: the Western fonts.
  Default,
  // GB2312: simplified Chinese.
  ChineseSimplified,
  // Big5: traditional Chinese.
  ChineseTraditional,
};

}  // namespace san8::form
