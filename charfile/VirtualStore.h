#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace san8 {

// Windows quietly moves the writes of an old program under a protected folder ("C:\Program
// Files", the Windows folder) into a copy under the player's
// "%LOCALAPPDATA%\VirtualStore\<path without its drive>", and from then on the old program reads
// that copy. Our programs declare themselves current, so they see the original. This is the rule
// as text, from the variables Windows sets; paths are UTF-8 with either slash, compared without
// regard to ASCII case.
class VirtualStore {
 public:
  // A variable's value, or nothing when it is not set.
  using Lookup = std::function<std::optional<std::string>(const std::string& name)>;

  explicit VirtualStore(const Lookup& lookup);
  // The rule of this process: on Windows from its environment as it is now, elsewhere none
  // (Wine keeps no such copies).
  static VirtualStore OfThisProcess();

  // Whether the absolute `windowsPath` lies inside a protected folder.
  bool Protects(const std::string& windowsPath) const;
  // Where Windows keeps the copy of such a path; empty when it is not protected or the player's
  // folder is not known.
  std::string CopyOf(const std::string& windowsPath) const;

 private:
  std::vector<std::string> roots_;  // lower case, backslashes, no backslash at the end
  std::string localAppData_;
};

}  // namespace san8
