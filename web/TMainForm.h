#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CharacterTableState.h"
#include "CommandRunner.h"
#include "EditorState.h"
#include "EditorView.h"
#include "PageFileChooser.h"
#include "PageQuestions.h"
#include "PageTableWindow.h"
#include "PanelBinding.h"

namespace san8::web {

// The editor as a web page: the same window, its controls made by the page (page.js) from the
// window's description. Every command and event the page reports goes to the editor's
// CommandRunner; this class gives the flows the page's controls (EditorView).
class TMainForm : public EditorView {
 public:
  explicit TMainForm(std::vector<std::filesystem::path> tableFolders);
  ~TMainForm() override;

  // The page's events.
  void Run(form::Command command, int index);
  void PanelEdited() { runner_->PanelEdited(); }
  // What a typed or pasted text lets into a box: the page's box holds `head`, `incoming` and
  // `tail`; the answer is what came in and why a character was refused (JSON).
  std::string Take(std::string_view objectName, std::string_view head, std::string_view incoming,
                   std::string_view tail) const;
  // Where an arrow key takes the keyboard from a skill.
  std::string ArrowTarget(std::string_view from, int arrow) const;
  bool Changed() const { return state_->Changed(); }
  // What the player does in the table of all characters (人物总表).
  CharacterTableState& table() { return *table_; }
  void TableClosed() { tableWindow_.Closed(); }

  // EditorView
  void SetStatusText(const std::string& text) override;
  void SetStatusToolTip(const std::string& text) override;
  void SetListRows(const std::vector<std::string>& rows) override;
  void SetListRow(int row, const std::string& text) override;
  void SelectListRow(int row) override;
  int SelectedListRow() const override;
  void SetEnabled(form::Command command, bool enabled) override;
  void ShowValues(const CharacterValues& values) override { panel_.Show(values); }
  void ClearPanel() override { panel_.Clear(); }
  CharacterValues CollectValues() override { return panel_.Collect(); }
  std::array<std::string, 3> PanelNames() override { return panel_.Names(); }
  void SetPanelNames(const std::array<std::string, 3>& names,
                     const std::array<std::string, 3>& big5) override {
    panel_.SetNames(names, big5);
  }
  std::string NameText(int name) override;
  void SetNameText(int name, const std::string& text) override;
  std::string AbilityText(int ability) override;
  void SetAbilityText(int ability, const std::string& text) override;
  bool SkillChosen(int skill) override;
  void SetSkillChosen(int skill, bool chosen) override;
  int TacticLevel(int tactic) override;
  void SetTacticLevel(int tactic, int level) override;
  void ShowWindowTexts() override;
  void ShowAbout() override;
  void HideAbout() override;
  void CloseWindow() override;
  void SetMenuCaption(form::Command command, const std::string& caption) override;
  void PutKeyboardOn(std::string_view objectName) override;
  void SetClipboardText(const std::string& text) override;
  std::string ClipboardText() override;
  void SetChangedMark(bool changed) override;

 private:
  // The value of the page's control of that name, and setting it as the program does.
  std::string ValueOf(std::string_view objectName) const;
  void SetValue(std::string_view objectName, const std::string& value);

  PageQuestions questions_;
  PageFileChooser chooser_;
  std::unique_ptr<EditorState> state_;
  std::unique_ptr<CommandRunner> runner_;
  PageTableWindow tableWindow_;
  std::unique_ptr<CharacterTableState> table_;
  PanelBinding panel_{*this};
  bool changedMark_ = false;
};

}  // namespace san8::web
