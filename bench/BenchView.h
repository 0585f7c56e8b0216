#pragma once

#include "EditorView.h"

// A window that keeps what it is told and nothing more, so the figures are the editor's own.
class BenchView : public san8::EditorView {
 public:
  void SetStatusText(const std::string& text) override { status = text; }
  void SetStatusToolTip(const std::string& text) override { toolTip = text; }
  void SetListRows(const std::vector<std::string>& texts) override { rows = texts; }
  void SetListRow(int row, const std::string& text) override {
    rows[static_cast<std::size_t>(row)] = text;
  }
  void SelectListRow(int row) override { selected = row; }
  int SelectedListRow() const override { return selected; }
  void SetEnabled(san8::Control, bool) override {}
  void ShowValues(const san8::CharacterValues& v) override { shown = v; }
  void ClearPanel() override { shown = {}; }
  san8::CopyAnswer AskNewerRealFile(const std::filesystem::path&,
                                    const std::filesystem::path&) override {
    return san8::CopyAnswer::GameCopy;
  }
  san8::CharacterValues CollectValues() override { return shown; }
  std::array<std::string, 3> PanelNames() override { return names; }
  void SetPanelNames(const std::array<std::string, 3>& texts,
                     const std::array<std::string, 3>&) override {
    names = texts;
  }
  san8::UnsavedAnswer AskUnsaved(const std::string&) override {
    return san8::UnsavedAnswer::DontSave;
  }
  void SetChangedMark(bool) override {}
  void ShowOpenProblem(const san8::OpenProblem&) override {}
  san8::ReadOnlyAnswer AskReadOnly(const std::filesystem::path&) override {
    return san8::ReadOnlyAnswer::Cancel;
  }
  void ShowNotice(const std::string&) override {}
  bool OfferRestore(const san8::OpenProblem&, std::size_t) override { return false; }
  std::optional<std::size_t> ChooseBackup(const std::vector<san8::BackupEntry>&) override {
    return std::nullopt;
  }
  bool ConfirmRestore(const san8::BackupEntry&) override { return false; }

  std::string status;
  std::string toolTip;
  std::vector<std::string> rows;
  int selected = 0;
  san8::CharacterValues shown;
  std::array<std::string, 3> names;
};
