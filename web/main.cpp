// The editor as a web page: the program the page (page.js) starts, and the calls it makes when
// the player does something. Each call runs to its end before the page makes the next.

#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "CodePageText.h"
#include "Command.h"
#include "Language.h"
#include "LanguageChoice.h"
#include "PageCalls.h"
#include "TMainForm.h"

namespace {

std::unique_ptr<san8::web::TMainForm> window;

// A text for the page, which frees it.
char* ToPage(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void san8_command(int command, int index) {
  if (window) window->Run(static_cast<san8::form::Command>(command), index);
  san8::web::PageCalls::Flush();
}

EMSCRIPTEN_KEEPALIVE void san8_edited() {
  if (window) window->PanelEdited();
  san8::web::PageCalls::Flush();
}

// Once the window is on the screen: makes ahead what the first open would wait for (writing
// the code pages, which the browser's C library learns by reading them all).
EMSCRIPTEN_KEEPALIVE void san8_prepare() {
  san8::CodePageText(san8::CodePageText::Kind::Gbk).FromUtf8("");
  san8::CodePageText(san8::CodePageText::Kind::Big5).FromUtf8("");
}

// What the player does in the table of all characters: `event` is "heading" (a click on column
// `number`), "filter" (`text` and the skill `number`, -1 for any), "activate" (row `number`),
// "cell" (row `number`, column `column`, typed `text`), "closed".
EMSCRIPTEN_KEEPALIVE void san8_table(const char* event, int number, int column, const char* text) {
  if (!window) return;
  // Each of these shows its own errors.
  const std::string_view what = event;
  if (what == "heading") window->table().HeaderClicked(number);
  if (what == "filter") window->table().FilterChanged(text, number);
  if (what == "activate") window->table().RowActivated(number);
  if (what == "cell") window->table().CellEdited(number, column, text);
  if (what == "closed") window->TableClosed();
  san8::web::PageCalls::Flush();
}

EMSCRIPTEN_KEEPALIVE char* san8_take(const char* box, const char* head, const char* incoming,
                                     const char* tail) {
  return ToPage(window ? window->Take(box, head, incoming, tail) : std::string("{}"));
}

EMSCRIPTEN_KEEPALIVE char* san8_arrow(const char* from, int arrow) {
  return ToPage(window ? window->ArrowTarget(from, arrow) : std::string(from));
}

EMSCRIPTEN_KEEPALIVE int san8_changed() { return window && window->Changed() ? 1 : 0; }

}  // extern "C"

int main(int argc, char** argv) {
  // The page's address may name the language (?language=zh_TW), as the command line does.
  std::optional<san8::Language> named;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string_view(argv[i]) == "--language") named = san8::LanguageNamed(argv[i + 1]);
  }
  san8::LanguageChoice::AtStart(named);
  window = std::make_unique<san8::web::TMainForm>(std::vector<std::filesystem::path>{"/tables"});
  san8::web::PageCalls::Flush();
  // The program's state stays after main: the page goes on calling in.
  return 0;
}
