#pragma once

#include <array>
#include <optional>
#include <string>

#include "CharacterText.h"
#include "CharacterValues.h"

namespace san8 {

class EditorView;

// The character panel of a window as the editor reads and fills it, through the view's controls
// one by one: each window's ShowValues, ClearPanel, CollectValues, PanelNames and SetPanelNames
// are these. It keeps what the names were shown from, so a name left alone saves its own bytes.
class PanelBinding {
 public:
  explicit PanelBinding(EditorView& view) : view_(view) {}

  void Show(const CharacterValues& values);
  void Clear();
  CharacterValues Collect() const;
  std::array<std::string, 3> Names() const;
  void SetNames(const std::array<std::string, 3>& names, const std::array<std::string, 3>& big5);

 private:
  void ShowText(const CharacterText& text);

  EditorView& view_;
  // The character last shown; nothing while the panel shows none.
  std::optional<CharacterValues> shown_;
};

}  // namespace san8
