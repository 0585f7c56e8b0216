#pragma once

#include <memory>
#include <string>

#include "ScriptConverter.h"

namespace opencc {
class SimpleConverter;
}

namespace san8 {

// OpenCC's tw2s and s2tw conversions. Only the generator links OpenCC; the editor never does.
class OpenccScriptConverter : public ScriptConverter {
 public:
  // `configFolder` holds OpenCC's tw2s.json and s2tw.json with their dictionaries.
  explicit OpenccScriptConverter(const std::string& configFolder);
  ~OpenccScriptConverter() override;

  std::string ToSimplified(const std::string& utf8) const override;
  std::string ToTraditional(const std::string& utf8) const override;

 private:
  std::unique_ptr<opencc::SimpleConverter> toSimplified_;
  std::unique_ptr<opencc::SimpleConverter> toTraditional_;
};

}  // namespace san8
