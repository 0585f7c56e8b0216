/*
 * Asks the page for a file and waits for the path; the question also says whether the file is
 * another one beside the edited one.
 */
#include "PageFileChooser.h"

#include "JsonText.h"
#include "MainFormLayout.h"
#include "PageCalls.h"

namespace san8::web {

std::optional<std::filesystem::path> PageFileChooser::ChooseFile() {
  const std::string path = PageCalls::Ask(JsonText()
                                              .Add("ask", "file")
                                              .Add("other", other_)
                                              .Add("offered", form::MainFormLayout::kOfferedFile)
                                              .Done());
  // An empty answer means that no file was chosen.
  if (path.empty()) return std::nullopt;
  return std::filesystem::path(path);
}

}  // namespace san8::web
