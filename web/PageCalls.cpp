#include "PageCalls.h"

#include <emscripten.h>

#include <cstdlib>

// The page's answers come back as text the page allocated here; the caller frees it.
EM_JS(void, san8_page_tell, (const char* json), { San8Page.tell(UTF8ToString(json)); });

EM_JS(char*, san8_page_read, (const char* json),
      { return San8Page.toProgram(San8Page.read(UTF8ToString(json))); });

// The one call that waits: the program's stack is put aside until the player answers.
EM_ASYNC_JS(char*, san8_page_ask, (const char* json), {
  const answer = await San8Page.ask(UTF8ToString(json));
  return San8Page.toProgram(answer);
});

namespace san8::web {

namespace {

std::string Taken(char* text) {
  std::string taken = text != nullptr ? text : "";
  std::free(text);
  return taken;
}

}  // namespace

// The messages told since the page last heard from the program: a JSON array, open.
std::string& Told() {
  static std::string told;
  return told;
}

void PageCalls::Tell(const std::string& json) {
  Told() += Told().empty() ? "[" : ",";
  Told() += json;
}

void PageCalls::Flush() {
  if (Told().empty()) return;
  const std::string messages = Told() + "]";
  Told().clear();
  san8_page_tell(messages.c_str());
}

std::string PageCalls::Read(const std::string& json) {
  Flush();
  return Taken(san8_page_read(json.c_str()));
}

std::string PageCalls::Ask(const std::string& json) {
  Flush();
  return Taken(san8_page_ask(json.c_str()));
}

}  // namespace san8::web
