#pragma once

#include <QCoreApplication>

#include "EditorApplication.h"

namespace san8::test {

// The test program's application object, which UiTestMain makes an EditorApplication.
inline EditorApplication& App() {
  return *static_cast<EditorApplication*>(QCoreApplication::instance());
}

}  // namespace san8::test
