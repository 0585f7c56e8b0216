#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Arrow.h"
#include "Command.h"
#include "ControlEntry.h"
#include "FontRole.h"
#include "MenuEntry.h"

class QAction;
class QMenuBar;
class QWidget;

namespace san8 {

// Makes the Qt widgets of a window's description (form/) and puts their texts into the language
// of the run again. Every button and menu item passes its command on, with the control's index;
// the window only says where to.
class FormBuilder {
 public:
  using Commands = std::function<void(form::Command command, int index)>;
  struct Built {
    const form::ControlEntry* described;
    QWidget* widget;
  };

  // `client` is the window's area the description places its controls in, named `clientName`,
  // in the font `clientFont`.
  FormBuilder(QWidget* client, std::string clientName, form::FontRole clientFont,
              Commands commands);

  // `controls` must outlive the builder: what it made keeps pointing into it.
  // Every control, parents first, at its place; a control takes its parent's font unless it
  // names another.
  void BuildControls(const std::vector<form::ControlEntry>& controls);
  void BuildMenu(QMenuBar* bar, const std::vector<form::MenuEntry>& menu);
  // Tab walks these, in order.
  void SetTabOrder(const std::vector<std::string>& order);

  // The captions, items, tool tips and fonts of `controls` and the captions of `menu`, as the
  // description now gives them (after a change of language). The player's texts stay.
  void ShowTexts(const std::vector<form::ControlEntry>& controls,
                 const std::vector<form::MenuEntry>& menu);

  // Enables every control and menu item bound to `command`.
  void SetEnabled(form::Command command, bool enabled);
  // The caption of the menu items bound to `command`; their shortcut stays.
  void SetMenuCaption(form::Command command, const std::string& caption);

  const std::vector<Built>& built() const { return built_; }
  QWidget* Widget(std::string_view objectName) const;

 private:
  QWidget* Make(const form::ControlEntry& described, QWidget* parent);
  form::FontRole FontOf(const std::string& parent) const;
  // An arrow key on a skill: the keyboard, and the skills' one Tab stop, move on (ArrowMove).
  void MoveAmongKin(const std::string& from, form::Arrow arrow);

  QWidget* client_;
  std::string clientName_;
  form::FontRole clientFont_;
  Commands commands_;
  QMenuBar* bar_ = nullptr;
  const std::vector<form::ControlEntry>* controls_ = nullptr;
  std::vector<Built> built_;
  std::map<std::string, QWidget*, std::less<>> byName_;
  std::map<std::string, form::FontRole, std::less<>> fonts_;
  std::multimap<form::Command, QWidget*> boundWidgets_;
  std::multimap<form::Command, QAction*> boundActions_;
};

}  // namespace san8
