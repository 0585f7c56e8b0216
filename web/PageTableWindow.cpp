/*
 * Shows the table of characters by sending the page JSON commands, and asks it which rows are
 * selected. Nothing is sent until ShowTable has been called once: made_ guards the other methods,
 * so headers, rows and marks set earlier are dropped and have to be set after the first showing.
 * The rows and the selection live in the page.
 */
#include "PageTableWindow.h"

#include <charconv>

#include "CharacterRecord.h"
#include "CharacterTable.h"
#include "FormJson.h"
#include "JsonText.h"
#include "PageCalls.h"
#include "TableFormLayout.h"

namespace san8::web {

namespace {

using form::TableFormLayout;

// A number's decimal text is already valid JSON, so it goes into the array without quotes.
std::string Numbers(const std::vector<int>& numbers) {
  std::vector<std::string> json;
  json.reserve(numbers.size());
  for (const int number : numbers) json.push_back(std::to_string(number));
  return JsonText::Array(json);
}

}  // namespace

void PageTableWindow::ShowTable() {
  if (!made_) {
    // Set before the call below, which returns at once while made_ is false.
    made_ = true;
    ShowTableTexts();
  }
  // Set on each call, because Closed clears it while made_ stays true: a window opened again is
  // shown without being built again.
  shown_ = true;
  PageCalls::Tell(JsonText().Add("do", "tableShow").Done());
}

void PageTableWindow::ShowTableTexts() {
  if (!made_) return;
  PageCalls::Tell(JsonText()
                      .Add("do", "tableBuild")
                      .Add("title", TableFormLayout::Title())
                      .Add("width", TableFormLayout::kWidth)
                      .Add("height", TableFormLayout::kHeight)
                      .AddJson("controls", FormJson::Controls(TableFormLayout::Controls()))
                      .AddJson("tabOrder", FormJson::Names(TableFormLayout::TabOrder()))
                      .Add("firstEditable", CharacterTable::kFirstAbilityColumn)
                      .Add("editable", static_cast<int>(record::kAbilityCount))
                      .Done());
}

void PageTableWindow::SetTable(const std::vector<std::string>& headers,
                               const std::vector<std::vector<std::string>>& rows) {
  if (!made_) return;
  std::vector<std::string> json;
  json.reserve(rows.size());
  for (const std::vector<std::string>& row : rows) json.push_back(JsonText::Texts(row));
  PageCalls::Tell(JsonText()
                      .Add("do", "tableRows")
                      .AddJson("headers", JsonText::Texts(headers))
                      .AddJson("rows", JsonText::Array(json))
                      .Done());
}

void PageTableWindow::SetSortMark(int column, bool ascending) {
  if (!made_) return;
  PageCalls::Tell(
      JsonText().Add("do", "tableSort").Add("column", column).Add("ascending", ascending).Done());
}

void PageTableWindow::SetCountText(const std::string& text) {
  if (!made_) return;
  PageCalls::Tell(JsonText().Add("do", "tableCount").Add("text", text).Done());
}

void PageTableWindow::SetMarkedRow(int row) {
  if (!made_) return;
  PageCalls::Tell(JsonText().Add("do", "tableMark").Add("row", row).Done());
}

std::vector<int> PageTableWindow::SelectedTableRows() {
  std::vector<int> rows;
  if (!made_) return rows;
  // "3,7,9"
  const std::string chosen = PageCalls::Read(JsonText().Add("read", "tableSelected").Done());
  const char* at = chosen.data();
  const char* end = chosen.data() + chosen.size();
  // For "3,7,9" the 3 is read, the comma skipped, and so on until the 9 ends at the end of the
  // text. An empty answer gives no rows; a part that is no number ends the list with the rows read
  // before it.
  while (at < end) {
    int row = 0;
    const auto [next, error] = std::from_chars(at, end, row);
    if (error != std::errc()) break;
    rows.push_back(row);
    // Only a comma leads on to another number.
    at = next < end && *next == ',' ? next + 1 : end;
  }
  return rows;
}

void PageTableWindow::SelectTableRows(const std::vector<int>& rows) {
  if (!made_) return;
  PageCalls::Tell(JsonText().Add("do", "tableSelect").AddJson("rows", Numbers(rows)).Done());
}

}  // namespace san8::web
