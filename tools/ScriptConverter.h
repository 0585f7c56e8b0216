#pragma once

#include <string>

namespace san8 {

// Traditional/simplified conversion of UTF-8 text. The generator asks it one character at a time;
// tests hand it a small fake so that every table rule can be driven directly.
class ScriptConverter {
 public:
  virtual ~ScriptConverter() = default;
  // Taiwan traditional to simplified.
  virtual std::string ToSimplified(const std::string& utf8) const = 0;
  // Simplified to Taiwan traditional.
  virtual std::string ToTraditional(const std::string& utf8) const = 0;
};

}  // namespace san8
