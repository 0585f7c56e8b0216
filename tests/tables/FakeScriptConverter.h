#pragma once

#include <map>
#include <string>

#include "ScriptConverter.h"

namespace san8 {

// A converter that knows only the characters a test gives it and leaves every other one as it is.
class FakeScriptConverter : public ScriptConverter {
 public:
  std::map<std::string, std::string> simplified;
  std::map<std::string, std::string> traditional;

  std::string ToSimplified(const std::string& utf8) const override { return Find(simplified, utf8); }
  std::string ToTraditional(const std::string& utf8) const override {
    return Find(traditional, utf8);
  }

 private:
  static std::string Find(const std::map<std::string, std::string>& map, const std::string& utf8) {
    const auto found = map.find(utf8);
    return found == map.end() ? utf8 : found->second;
  }
};

}  // namespace san8
