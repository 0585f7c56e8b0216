#pragma once

#include <optional>
#include <string>

namespace san8::test {

// Sets or clears one environment variable for the life of the object, then puts it back.
class ScopedEnv {
 public:
  // No value clears the variable.
  ScopedEnv(std::string name, const std::optional<std::string>& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace san8::test
