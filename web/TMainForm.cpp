/*
 * Joins the editor's logic to the page. The constructor has the page build its controls, then
 * makes the editor state, the command runner and the table on top of them and starts the runner.
 * Run hands a command to the runner, and the flows come back through the EditorView methods, which
 * turn into JSON messages: Tell for an order, Read for a value, Ask where the player may have to
 * answer first. The values of the controls live in the page; only the changed mark is kept here,
 * to send the title again.
 */
#include "TMainForm.h"

#include "AboutFormLayout.h"
#include "ArrowMove.h"
#include "EditLimit.h"
#include "FormJson.h"
#include "FullWidthDigits.h"
#include "JsonText.h"
#include "MainFormLayout.h"
#include "PageCalls.h"
#include "TableFormLayout.h"
#include "Texts.h"

namespace san8::web {

namespace {

using form::Command;
using form::MainFormLayout;

// Names of the page's controls, indexed by the editor's name number from 0 to 2; the index is not
// checked, so the order and the count must match the editor's.
constexpr const char* kNames[] = {"first_name", "last_name", "nick_name"};
// Indexed in the same way by the ability number, from 0 to 3.
constexpr const char* kAbilities[] = {"Edit_wuli", "Edit_zhili", "Edit_zhengzhi", "Edit_meili"};

// The editor counts from 0 and the controls from 1: "jn_" with 0 gives "jn_1".
std::string Numbered(const char* prefix, int i) { return prefix + std::to_string(i + 1); }

// The texts the page says of its own: what the browser did with the file.
std::string PageTexts() {
  return JsonText()
      .Add("ok", Tr(TextId::PageOkButton))
      .Add("downloaded", Tr(TextId::PageDownloaded))
      .Add("backupDownloaded", Tr(TextId::PageBackupDownloaded))
      .Add("writeFailed", Tr(TextId::PageWriteFailed))
      .Add("closed", Tr(TextId::PageClosed))
      // The name the game reads: what a download of the edited file is called, whatever the
      // file opened was called.
      .Add("offered", MainFormLayout::kOfferedFile)
      .Add("language", CurrentLanguage() == Language::Traditional ? "zh-Hant" : "zh-Hans")
      .Done();
}

// Sent for the first build and again by ShowWindowTexts, so the texts are fetched on each call and
// none is kept.
std::string Described() {
  return JsonText()
      .Add("do", "build")
      .Add("title", MainFormLayout::Title())
      .Add("width", MainFormLayout::kClientWidth)
      .Add("height", MainFormLayout::kClientHeight)
      .AddJson("controls", FormJson::Controls(MainFormLayout::Controls()))
      .AddJson("menu", FormJson::Menu(MainFormLayout::Menu()))
      .AddJson("tabOrder", FormJson::Names(MainFormLayout::TabOrder()))
      .Add("aboutTitle", form::AboutFormLayout::Title())
      .Add("aboutWidth", form::AboutFormLayout::kWidth)
      .Add("aboutHeight", form::AboutFormLayout::kHeight)
      .AddJson("about", FormJson::Controls(form::AboutFormLayout::Controls()))
      .Add("showTable", static_cast<int>(Command::ShowTable))
      .Add("tableCopy", static_cast<int>(Command::TableCopy))
      .Add("tablePaste", static_cast<int>(Command::TablePaste))
      .AddJson("texts", PageTexts())
      .Done();
}

}  // namespace

TMainForm::TMainForm(std::vector<std::filesystem::path> tableFolders) {
  // Comes first: the objects made below get this form as their view and may set or read its
  // controls.
  PageCalls::Tell(Described());
  state_ = std::make_unique<EditorState>(*this, questions_, chooser_);
  // A page has no usual places: the player always names the file.
  state_->SetCandidatePaths({});
  runner_ = std::make_unique<CommandRunner>(*state_, *this, questions_);
  table_ = std::make_unique<CharacterTableState>(*state_, tableWindow_, *this, questions_);
  // The table needs the state and the runner is made before the table, so the runner gets it here,
  // before it is started.
  runner_->SetTable(table_.get());
  runner_->Start(tableFolders);
  runner_->WindowShown();
}

// The table was given the state, its window, this form and the questions, and goes first, while
// all of them still exist.
TMainForm::~TMainForm() { table_.reset(); }

void TMainForm::Run(Command command, int index) {
  // Another file beside the open one is not the file being edited.
  chooser_.ForOtherFile(command == Command::Compare);
  runner_->Run(command, index);
  // Cleared again, so that a file chosen outside this call does not count as the other one.
  chooser_.ForOtherFile(false);
}

std::string TMainForm::Take(std::string_view objectName, std::string_view head,
                            std::string_view incoming, std::string_view tail) const {
  const form::ControlEntry* box = MainFormLayout::Find(objectName);
  // The table's filter box is a name box too.
  static const std::vector<form::ControlEntry> table = form::TableFormLayout::Controls();
  // The test for null lets a control of the main window win over one of the same name in the
  // table, and keeps the first match within the table.
  for (const form::ControlEntry& control : table) {
    if (box == nullptr && control.objectName == objectName) box = &control;
  }
  JsonText json;
  // A box with no entry has no limit known here: the text goes in unchanged.
  if (box == nullptr) return json.Add("kept", incoming).Done();
  EditLimit::Insert taken;
  if (box->kind == form::ControlKind::NameEdit) {
    // Name boxes are limited by the entry's maxBytes, the others below by its maxCharacters.
    taken = EditLimit::NameBox(static_cast<std::size_t>(box->maxBytes)).Take(head, incoming, tail);
  } else {
    // An ability box counts characters, and takes full-width digits as the plain ones.
    const EditLimit limit(static_cast<std::size_t>(box->maxCharacters),
                          [](std::string_view text) -> std::optional<std::size_t> {
                            std::size_t characters = 0;
                            for (const char c : text) {
                              // In UTF-8 the bytes 10xxxxxx continue a character, so only the
                              // others count. A full-width 9 is EF BC 99: EF counts, BC and 99 do
                              // not, which makes one character.
                              if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
                            }
                            return characters;
                          });
    // Folded before the limit is applied, so kept holds the plain digits that the box is to show.
    taken = limit.Take(head, FullWidthDigits::ToAscii(incoming), tail);
  }
  json.Add("kept", taken.kept);
  // When nothing was refused the key is absent, not empty.
  if (taken.refusal) json.Add("refusal", *taken.refusal);
  return json.Done();
}

std::string TMainForm::ArrowTarget(std::string_view from, int arrow) const {
  const form::ControlEntry* to =
      form::ArrowMove::Target(MainFormLayout::Controls(), from, static_cast<form::Arrow>(arrow));
  // With no target the answer is the control the key was pressed in, so the page gets a name
  // either way.
  return to != nullptr ? to->objectName : std::string(from);
}

// The page's controls ----------------------------------------------------------------------------

std::string TMainForm::ValueOf(std::string_view objectName) const {
  // Values travel as text for every kind of control: "1" or "0" for a skill, the digits of a level
  // or an empty text for a tactic.
  return PageCalls::Read(JsonText().Add("read", "value").Add("name", objectName).Done());
}

void TMainForm::SetValue(std::string_view objectName, const std::string& value) {
  PageCalls::Tell(JsonText().Add("do", "value").Add("name", objectName).Add("value", value).Done());
}

std::string TMainForm::NameText(int name) { return ValueOf(kNames[name]); }
void TMainForm::SetNameText(int name, const std::string& text) { SetValue(kNames[name], text); }
std::string TMainForm::AbilityText(int ability) { return ValueOf(kAbilities[ability]); }
void TMainForm::SetAbilityText(int ability, const std::string& text) {
  SetValue(kAbilities[ability], text);
}
bool TMainForm::SkillChosen(int skill) { return ValueOf(Numbered("jn_", skill)) == "1"; }
void TMainForm::SetSkillChosen(int skill, bool chosen) {
  SetValue(Numbered("jn_", skill), chosen ? "1" : "0");
}
int TMainForm::TacticLevel(int tactic) {
  const std::string level = ValueOf(Numbered("zf_", tactic));
  // An empty value means that no level is chosen. It is caught before std::stoi, which throws on a
  // text without a number.
  return level.empty() ? -1 : std::stoi(level);
}
void TMainForm::SetTacticLevel(int tactic, int level) {
  // The reverse of TacticLevel: -1 goes out as an empty text and reads back as -1, while 0 is a
  // level like the others and goes out as "0".
  SetValue(Numbered("zf_", tactic), level < 0 ? "" : std::to_string(level));
}

void TMainForm::SetStatusText(const std::string& text) {
  PageCalls::Tell(JsonText().Add("do", "status").Add("text", text).Done());
}
void TMainForm::SetStatusToolTip(const std::string& text) {
  PageCalls::Tell(JsonText().Add("do", "statusTip").Add("text", text).Done());
}
void TMainForm::SetListRows(const std::vector<std::string>& rows) {
  // An empty list shows one blank row.
  PageCalls::Tell(
      JsonText()
          .Add("do", "rows")
          .AddJson("rows", JsonText::Texts(rows.empty() ? std::vector<std::string>{""} : rows))
          .Done());
}
void TMainForm::SetListRow(int row, const std::string& text) {
  PageCalls::Tell(JsonText().Add("do", "row").Add("row", row).Add("text", text).Done());
}
void TMainForm::SelectListRow(int row) {
  // Scrolls the row into view; the flow shows the row's character itself.
  PageCalls::Tell(JsonText().Add("do", "select").Add("row", row).Done());
}
int TMainForm::SelectedListRow() const {
  // std::stoi needs a number at the start of the answer, so the page has to send one even when no
  // row is selected.
  return std::stoi(PageCalls::Read(JsonText().Add("read", "selected").Done()));
}
// A command goes out as its number, and main.cpp casts the number the page sends back to a
// Command, so both sides must agree on the values.
void TMainForm::SetEnabled(Command command, bool enabled) {
  PageCalls::Tell(JsonText()
                      .Add("do", "enable")
                      .Add("command", static_cast<int>(command))
                      .Add("enabled", enabled)
                      .Done());
}
void TMainForm::SetChangedMark(bool changed) {
  changedMark_ = changed;
  const std::string title = MainFormLayout::Title();
  // The star is part of the title's text; the flag goes out beside it on its own.
  PageCalls::Tell(JsonText()
                      .Add("do", "title")
                      .Add("text", changed ? "*" + title : title)
                      .Add("changed", changed)
                      .Done());
}

void TMainForm::ShowWindowTexts() {
  // This message carries the plain title, so the mark has to be sent after it.
  PageCalls::Tell(Described());
  // The title in the new language keeps its mark.
  SetChangedMark(changedMark_);
}
void TMainForm::ShowAbout() { PageCalls::Tell(JsonText().Add("do", "about").Done()); }
void TMainForm::HideAbout() { PageCalls::Tell(JsonText().Add("do", "hideAbout").Done()); }
// When MayClose says no, the page is told nothing and the editor goes on.
void TMainForm::CloseWindow() {
  // A page cannot close its own tab: the editor stops, and says the page may be closed.
  if (runner_->MayClose()) PageCalls::Tell(JsonText().Add("do", "closed").Done());
}
void TMainForm::SetMenuCaption(Command command, const std::string& caption) {
  PageCalls::Tell(JsonText()
                      .Add("do", "menuCaption")
                      .Add("command", static_cast<int>(command))
                      .Add("caption", caption)
                      .Done());
}
void TMainForm::PutKeyboardOn(std::string_view objectName) {
  PageCalls::Tell(JsonText().Add("do", "focus").Add("name", objectName).Done());
}
void TMainForm::SetClipboardText(const std::string& text) {
  PageCalls::Tell(JsonText().Add("do", "clipboard").Add("text", text).Done());
}
std::string TMainForm::ClipboardText() {
  // The browser reads its clipboard only when the player allows it: that may take an answer.
  return PageCalls::Ask(JsonText().Add("ask", "clipboard").Done());
}

}  // namespace san8::web
