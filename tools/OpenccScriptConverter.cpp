/*
 * Wraps two OpenCC converters, one for each direction, both loaded at construction so that a bad
 * configuration fails early.
 */
#include "OpenccScriptConverter.h"

#include <opencc.h>

#include <stdexcept>

namespace san8 {

namespace {

std::unique_ptr<opencc::SimpleConverter> Load(const std::string& folder, const char* config) {
  const std::string path = folder + "/" + config;
  try {
    return std::make_unique<opencc::SimpleConverter>(path);
  } catch (const std::exception& e) {
    // Rethrown with the path, so the message names the configuration that failed.
    throw std::runtime_error("无法载入 OpenCC 配置 " + path + "：" + e.what());
  }
}

}  // namespace

OpenccScriptConverter::OpenccScriptConverter(const std::string& configFolder)
    : toSimplified_(Load(configFolder, "tw2s.json")),
      toTraditional_(Load(configFolder, "s2tw.json")) {}

// Defined here because the header only forward-declares SimpleConverter, and unique_ptr needs the
// complete type to delete it.
OpenccScriptConverter::~OpenccScriptConverter() = default;

std::string OpenccScriptConverter::ToSimplified(const std::string& utf8) const {
  return toSimplified_->Convert(utf8);
}

std::string OpenccScriptConverter::ToTraditional(const std::string& utf8) const {
  return toTraditional_->Convert(utf8);
}

}  // namespace san8
