#pragma once

namespace san8::test {

// What tests need to know about the system they run on.
class HostSystem {
 public:
  // True for a Windows program running under Wine, which differs from Windows in a few
  // places a test can meet (a deleted file stays at its path while it is open).
  static bool IsWine();
};

}  // namespace san8::test
