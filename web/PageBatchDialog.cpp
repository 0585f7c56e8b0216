/*
 * Runs the batch dialog as a series of questions to the page. Only the first message carries the
 * title, the controls and the tab order; each answer brings the state of the dialog as text, which
 * Read takes apart into an Answer. A press on either tick-all button goes through
 * BatchChange::TickAll and leads to another question that carries the new ticks. Any other button
 * closes the dialog and ends the loop.
 */
#include "PageBatchDialog.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "BatchFormLayout.h"
#include "FormJson.h"
#include "JsonText.h"
#include "PageCalls.h"

namespace san8::web {

namespace {

using form::BatchFormLayout;

// The page's answer: the button's name on the first line, then "name=value" for each control
// ("0101…" for a list of ticks).
struct Answer {
  std::string button;
  BatchChange::Choices choices;
};

// Text that does not start with a number, or a number too large for int, gives 0; "12x" gives 12.
int Number(std::string_view text) {
  int number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

std::vector<bool> Ticks(std::string_view text) {
  std::vector<bool> ticks;
  for (const char c : text) ticks.push_back(c == '1');
  return ticks;
}

std::string TicksText(const std::vector<bool>& ticks) {
  std::string text;
  for (const bool tick : ticks) text += tick ? '1' : '0';
  return text;
}

Answer Read(std::string_view text) {
  Answer answer;
  bool first = true;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (first) {
      answer.button = line;
      first = false;
      continue;
    }
    // Only the first equals sign separates, so a value may contain others. Lines without one and
    // names not listed below are skipped, and a control the page leaves out keeps its initial
    // value in Choices.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view name = line.substr(0, equals);
    const std::string_view value = line.substr(equals + 1);
    BatchChange::Choices& c = answer.choices;
    if (name == BatchFormLayout::kAbilityName) c.ability = Number(value);
    if (name == BatchFormLayout::kAbilityHowName) c.abilityHow = Number(value);
    if (name == BatchFormLayout::kValueName) c.value = value;
    if (name == BatchFormLayout::kSkillName) c.skills = Ticks(value);
    if (name == BatchFormLayout::kSkillHowName) c.skillHow = Number(value);
    if (name == BatchFormLayout::kTacticName) c.tactics = Ticks(value);
    if (name == BatchFormLayout::kLevelName) c.level = Number(value);
  }
  return answer;
}

}  // namespace

std::optional<BatchChange> PageBatchDialog::Ask() {
  std::string ticks;  // after 全选: the list that changed, and its ticks
  bool first = true;
  for (;;) {
    JsonText json;
    json.Add("ask", "batch").Add("first", first);
    if (first) {
      json.Add("title", BatchFormLayout::Title())
          .AddJson("controls", FormJson::Controls(BatchFormLayout::Controls(characters_)))
          .AddJson("tabOrder", FormJson::Names(BatchFormLayout::TabOrder()));
    }
    if (!ticks.empty()) json.AddJson("ticks", ticks);
    first = false;
    Answer answer = Read(PageCalls::Ask(json.Done()));
    if (answer.button == BatchFormLayout::kSkillsAllName ||
        answer.button == BatchFormLayout::kTacticsAllName) {
      const bool skills = answer.button == BatchFormLayout::kSkillsAllName;
      std::vector<bool>& list = skills ? answer.choices.skills : answer.choices.tactics;
      // The list is changed in place, so TicksText below writes the new state. The rest of this
      // answer is dropped, and the choices are read afresh from the next one.
      BatchChange::TickAll(list);
      ticks = JsonText()
                  .Add("name", skills ? BatchFormLayout::kSkillName : BatchFormLayout::kTacticName)
                  .Add("ticks", TicksText(list))
                  .Done();
      continue;
    }
    // Tell only queues the message, which reaches the page with the next Flush, Read or Ask.
    // Standing before both returns, it is queued for OK and cancel alike, and also when
    // FromChoices throws.
    PageCalls::Tell(JsonText().Add("do", "closeDialog").Add("name", "Batch_Form").Done());
    if (answer.button != BatchFormLayout::kOkName) return std::nullopt;
    return BatchChange::FromChoices(answer.choices);
  }
}

}  // namespace san8::web
