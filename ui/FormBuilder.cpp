/*
 * Turns a window's description, a list of control entries and a list of menu entries, into live Qt
 * widgets, and later rewrites their texts in place. BuildControls makes the widgets through Make
 * and files them by object name, font role and command; tab order, arrow keys, new texts and
 * enabling all work from those records, so the controls must be built first. Clicks and triggered
 * menu items end in the one commands_ callback. The connected lambdas hold the builder's address,
 * so it has to live as long as its widgets can still send signals.
 */
#include "FormBuilder.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "ArrowMove.h"
#include "Contrast.h"
#include "CreditLabel.h"
#include "DropDownList.h"
#include "LimitedLineEdit.h"
#include "SkillButton.h"
#include "StringGridView.h"
#include "UiFonts.h"

namespace san8 {

namespace {

using form::Command;
using form::ControlEntry;
using form::ControlKind;
using form::MenuEntry;

QString Q(const std::string& text) { return QString::fromStdString(text); }

form::Colour Of(const QColor& colour) {
  return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
          static_cast<std::uint8_t>(colour.blue())};
}

// A tool bar picture: light grey is the transparent colour. On a dark face its own dark
// colours would vanish: there its dark lines show in the palette's text colour, and its light
// fills let the face through.
QIcon Glyph(const QString& path, const QPalette& colours) {
  // Pixels of exactly this grey become transparent; a slightly different grey stays visible.
  QPixmap pixmap(path);
  pixmap.setMask(pixmap.createMaskFromColor(QColor(0xC0, 0xC0, 0xC0), Qt::MaskInColor));
  if (!form::Contrast::Dark(Of(colours.color(QPalette::Button)))) return QIcon(pixmap);
  // The conversion turns the mask into an alpha channel and gives pixels that take a colour value
  // directly, which setPixel below relies on.
  QImage lines = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  const QRgb text = colours.color(QPalette::ButtonText).rgb();
  for (int y = 0; y < lines.height(); ++y) {
    for (int x = 0; x < lines.width(); ++x) {
      const QRgb pixel = lines.pixel(x, y);
      // Brightness weighted 3:6:1, from 0 to 2550, cut at about half. Pure red gives 765 and
      // counts as dark, pure green gives 1530 and counts as light, and mid grey (128, 128, 128)
      // gives exactly 1280, which is light.
      const bool dark = qRed(pixel) * 3 + qGreen(pixel) * 6 + qBlue(pixel) < 1280;
      // The alpha test keeps masked pixels transparent, whatever colour lies beneath the mask;
      // without it a dark one would be drawn as a line.
      lines.setPixel(x, y, qAlpha(pixel) != 0 && dark ? text : qRgba(0, 0, 0, 0));
    }
  }
  return QIcon(QPixmap::fromImage(lines));
}

QToolButton* SpeedButton(QWidget* parent) {
  auto* button = new QToolButton(parent);
  // Speed buttons are worked by mouse only, and are flat until a skill raises them.
  button->setFocusPolicy(Qt::NoFocus);
  button->setAutoRaise(true);
  // Make switches this to icons alone for the picture buttons.
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return button;
}

// The description's colour, where it reads on the palette's face; else the palette's own.
void SetTextColour(QWidget* widget, const form::Colour& colour) {
  QPalette palette = widget->palette();
  // Leaving before setPalette keeps the widget on the inherited palette. The test runs once, while
  // the control is built; ShowTexts does not repeat it.
  if (!form::Contrast::Reads(colour, Of(palette.color(QPalette::Window)))) return;
  palette.setColor(QPalette::WindowText, QColor(colour.red, colour.green, colour.blue));
  widget->setPalette(palette);
}

}  // namespace

FormBuilder::FormBuilder(QWidget* client, std::string clientName, form::FontRole clientFont,
                         Commands commands)
    : client_(client),
      clientName_(std::move(clientName)),
      clientFont_(clientFont),
      commands_(std::move(commands)) {
  // The client is filed like a control, so that top-level entries find their parent and its font
  // by the same lookup as nested ones. The member is used because the parameter has been moved
  // from.
  byName_[clientName_] = client_;
  fonts_[clientName_] = clientFont_;
}

// Throws std::out_of_range for a name not filed yet, so a parent has to come before its children.
form::FontRole FormBuilder::FontOf(const std::string& parent) const { return fonts_.at(parent); }

// Gives nullptr for an unknown name, where the lookups by at() throw. The map's transparent
// comparison lets a string_view be looked up without building a string.
QWidget* FormBuilder::Widget(std::string_view objectName) const {
  const auto found = byName_.find(objectName);
  return found == byName_.end() ? nullptr : found->second;
}

// Makes the bare widget with what is peculiar to its kind; BuildControls adds name, place, font,
// colour and command afterwards. The Qt parent owns the result.
QWidget* FormBuilder::Make(const ControlEntry& described, QWidget* parent) {
  const QString caption = Q(described.caption);
  switch (described.kind) {
    case ControlKind::ToolBar: {
      auto* bar = new QToolBar(parent);
      bar->setMovable(false);
      bar->setFloatable(false);
      return bar;
    }
    case ControlKind::StatusBar:
      return new QStatusBar(parent);
    case ControlKind::PictureButton: {
      QToolButton* button = SpeedButton(parent);
      button->setToolButtonStyle(Qt::ToolButtonIconOnly);
      // A picture named "open" is loaded from ":/icons/open.xpm". The glyph is coloured for the
      // parent's palette at this moment and is not redrawn here if that palette changes.
      button->setIcon(
          Glyph(QStringLiteral(":/icons/%1.xpm").arg(Q(described.picture)), parent->palette()));
      button->setIconSize(QSize(described.pictureWidth, described.pictureHeight));
      return button;
    }
    case ControlKind::TextButton: {
      QToolButton* button = SpeedButton(parent);
      button->setText(caption);
      return button;
    }
    case ControlKind::SkillButton: {
      auto* button = new SkillButton(parent);
      button->setText(caption);
      // The name is copied into the handler, so the handler does not depend on this entry.
      // MoveAmongKin looks the name up in whatever description is current when the key is pressed.
      button->SetArrowHandler(
          [this, name = described.objectName](form::Arrow arrow) { MoveAmongKin(name, arrow); });
      return button;
    }
    case ControlKind::StringGrid:
      return new StringGridView(described.columnWidth, described.itemHeight, parent);
    case ControlKind::Label:
      return new QLabel(caption, parent);
    case ControlKind::CreditLabel: {
      auto* label = new CreditLabel(caption, parent);
      // Plain credit lines: nothing happens on a click.
      label->setTextInteractionFlags(Qt::NoTextInteraction);
      return label;
    }
    case ControlKind::NameEdit:
      return LimitedLineEdit::NameBox(described.maxBytes, parent);
    case ControlKind::AbilityEdit:
      return LimitedLineEdit::NumberBox(described.maxCharacters, parent);
    case ControlKind::GroupBox:
      return new QGroupBox(caption, parent);
    case ControlKind::FillButton:
      return new QPushButton(caption, parent);
    case ControlKind::ChoiceList: {
      auto* list = new DropDownList(described.itemHeight, parent);
      for (const std::string& item : described.items) list->addItem(Q(item));
      list->setCurrentIndex(0);
      return list;
    }
    case ControlKind::CheckList: {
      auto* list = new QListWidget(parent);
      list->setUniformItemSizes(true);
      for (const std::string& item : described.items) {
        // Passing the list to the constructor appends the row and hands over its ownership.
        auto* row = new QListWidgetItem(Q(item), list);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // Needed even for an unticked row: Qt draws a check box only where a check state has been
        // set.
        row->setCheckState(Qt::Unchecked);
      }
      list->setCurrentRow(0);
      return list;
    }
    case ControlKind::TacticList: {
      auto* list = new DropDownList(described.itemHeight, parent);
      for (const std::string& item : described.items) list->addItem(Q(item));
      // Starts with nothing chosen, unlike the choice list above, which starts on its first item.
      list->setCurrentIndex(-1);
      return list;
    }
    case ControlKind::ReportList: {
      auto* list = new QTreeWidget(parent);
      QStringList headers;
      for (const std::string& item : described.items) headers << Q(item);
      list->setColumnCount(static_cast<int>(headers.size()));
      list->setHeaderLabels(headers);
      list->setRootIsDecorated(false);
      list->setUniformRowHeights(true);
      list->setSelectionMode(QAbstractItemView::SingleSelection);
      // The first column follows its contents, and the last one takes the width left over.
      list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
      list->header()->setStretchLastSection(true);
      return list;
    }
    case ControlKind::Table: {
      // Starts without rows; the described items are the column headings, so their number fixes
      // the columns.
      auto* table = new QTableWidget(0, static_cast<int>(described.items.size()), parent);
      QStringList headers;
      for (const std::string& item : described.items) headers << Q(item);
      table->setHorizontalHeaderLabels(headers);
      table->setSelectionBehavior(QAbstractItemView::SelectRows);
      table->setSelectionMode(QAbstractItemView::ExtendedSelection);
      // The editor edits a cell itself (F2, a double-click) and sorts on a heading's click.
      table->setEditTriggers(QAbstractItemView::NoEditTriggers);
      // With Qt's own sorting on, rows could move while cells are being filled in, and a row
      // number held by the caller would then point at another row.
      table->setSortingEnabled(false);
      // Has to come after setSortingEnabled(false), which hides the indicator again.
      table->horizontalHeader()->setSortIndicatorShown(true);
      table->horizontalHeader()->setSectionsClickable(true);
      // For a table the described width is a lower bound for the columns, not a fixed size.
      table->horizontalHeader()->setMinimumSectionSize(described.columnWidth);
      table->verticalHeader()->hide();
      table->setWordWrap(false);
      return table;
    }
    case ControlKind::OkButton: {
      auto* button = new QPushButton(caption, parent);
      // Enter presses this button when the window is a dialog.
      button->setDefault(true);
      return button;
    }
    case ControlKind::CancelButton:
      return new QPushButton(caption, parent);
  }
  return nullptr;
}

void FormBuilder::BuildControls(const std::vector<ControlEntry>& controls) {
  // The address is kept, not a copy: MoveAmongKin reads the list on later key presses.
  controls_ = &controls;
  for (const ControlEntry& described : controls) {
    // Throws when the parent is neither the client nor an earlier entry, which is why parents must
    // come first in the list.
    QWidget* widget = Make(described, byName_.at(described.parent));
    widget->setObjectName(Q(described.objectName));
    // The position counts from the parent's top left corner, not the window's.
    widget->setGeometry(described.rect.x, described.rect.y, described.rect.width,
                        described.rect.height);
    // A font set here would stop the widget from following its parent. Left alone, it takes on the
    // client's new font when ShowTexts sets that.
    if (described.font != FontOf(described.parent)) widget->setFont(UiFonts::Of(described.font));
    if (!described.toolTip.empty()) widget->setToolTip(Q(described.toolTip));
    if (!described.accessibleName.empty()) widget->setAccessibleName(Q(described.accessibleName));
    if (described.colour) SetTextColour(widget, *described.colour);
    widget->setEnabled(described.enabled);
    if (described.command != Command::None) {
      // Filed for any kind of widget, so SetEnabled reaches lists and edit boxes too, while the
      // connection below is for buttons alone. Several widgets may share one command.
      boundWidgets_.emplace(described.command, widget);
      if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        const Command command = described.command;
        const int index = described.index;
        // The button is also the connection's context, so the connection ends with it; command and
        // index are captured by value.
        QObject::connect(button, &QAbstractButton::clicked, button,
                         [this, command, index] { commands_(command, index); });
      }
    }
    byName_[described.objectName] = widget;
    fonts_[described.objectName] = described.font;
    // Points into the caller's vector, so that vector must not grow or be reassigned while the
    // builder uses it.
    built_.push_back({&described, widget});
  }
  // A label whose caption is a control's name labels it: a screen reader on Linux names a
  // drop-down list by its label, and the label's key goes to the control.
  for (const Built& made : built_) {
    if (made.described->accessibleName.empty()) continue;
    for (const Built& label : built_) {
      auto* caption = qobject_cast<QLabel*>(label.widget);
      // The parent must match as well, because the same caption may stand in two group boxes.
      if (caption != nullptr && label.described->parent == made.described->parent &&
          label.described->caption == made.described->accessibleName) {
        caption->setBuddy(made.widget);
      }
    }
  }
}

// Works through a flat list in which a menu precedes its items: `menus` knows only the popups made
// so far, and at() throws for a later one.
void FormBuilder::BuildMenu(QMenuBar* bar, const std::vector<MenuEntry>& menu) {
  bar_ = bar;
  // F10 opens the first menu, as it does in Windows.
  auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), bar->window());
  QObject::connect(menuKey, &QShortcut::activated, bar, [bar] {
    const QList<QAction*> entries = bar->actions();
    if (!entries.isEmpty()) bar->setActiveAction(entries.front());
  });
  std::map<std::string, QMenu*> menus;
  for (const MenuEntry& item : menu) {
    const QString caption = Q(item.caption);
    QAction* action = nullptr;
    switch (item.kind) {
      case MenuEntry::Kind::Menu: {
        QMenu* popup = bar->addMenu(caption);
        popup->setObjectName(Q(item.objectName));
        menus[item.objectName] = popup;
        // Standing in for the menu, this action lets the shared steps below name, enable and bind
        // it like an item.
        action = popup->menuAction();
        break;
      }
      case MenuEntry::Kind::BarItem:
        action = bar->addAction(caption);
        break;
      case MenuEntry::Kind::Separator:
        action = menus.at(item.menu)->addSeparator();
        break;
      case MenuEntry::Kind::Item:
        action = menus.at(item.menu)->addAction(caption);
        break;
    }
    action->setObjectName(Q(item.objectName));
    action->setEnabled(item.enabled);
    if (!item.shortcut.empty()) {
      // The first key is the primary one, which the menu shows. The other is looked at only when
      // the first is given.
      QList<QKeySequence> keys = {QKeySequence(Q(item.shortcut))};
      if (!item.otherShortcut.empty()) keys << QKeySequence(Q(item.otherShortcut));
      action->setShortcuts(keys);
    }
    if (item.command != Command::None) {
      boundActions_.emplace(item.command, action);
      const Command command = item.command;
      // Menu items carry no control index, so the callback gets -1.
      QObject::connect(action, &QAction::triggered, action,
                       [this, command] { commands_(command, -1); });
    }
  }
}

void FormBuilder::SetTabOrder(const std::vector<std::string>& order) {
  // Links neighbours pair by pair: for a, b, c it sets a to b, then b to c. Starting at 1 makes an
  // empty or one-name order do nothing.
  for (std::size_t i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(byName_.at(order[i - 1]), byName_.at(order[i]));
  }
  // The skills stop Tab once: only the first takes it until the arrow keys move on.
  bool first = true;
  for (const std::string& name : order) {
    // Names of other controls, or of none, give a null pointer here and keep their focus policy.
    if (auto* skill = dynamic_cast<SkillButton*>(Widget(name))) {
      skill->setFocusPolicy(first ? Qt::TabFocus : Qt::NoFocus);
      first = false;
    }
  }
}

void FormBuilder::MoveAmongKin(const std::string& from, form::Arrow arrow) {
  const ControlEntry* to = form::ArrowMove::Target(*controls_, from, arrow);
  QWidget* source = Widget(from);
  QWidget* target = to != nullptr ? Widget(to->objectName) : nullptr;
  // Without the check for the same skill, the last line would take away the only Tab stop the
  // skills have.
  if (target == nullptr || target == source) return;
  // The stop moves with the keyboard, so Tab comes back to the one last on.
  target->setFocusPolicy(Qt::TabFocus);
  target->setFocus(Qt::OtherFocusReason);
  // Comes last so that one skill remains a Tab stop; leaving both would make Tab halt twice among
  // the skills.
  source->setFocusPolicy(Qt::NoFocus);
}

// Repoints the builder at a new description and changes the existing widgets instead of making new
// ones, so contents and choices survive. Entries are matched by object name.
void FormBuilder::ShowTexts(const std::vector<ControlEntry>& controls,
                            const std::vector<MenuEntry>& menu) {
  controls_ = &controls;
  client_->setFont(UiFonts::Of(clientFont_));
  for (const ControlEntry& described : controls) {
    // Updated as the loop goes, so with parents listed first, the font comparison below already
    // sees the parent's new role.
    fonts_[described.objectName] = described.font;
    QWidget* widget = Widget(described.objectName);
    if (widget == nullptr) continue;
    // built() hands out these pointers, so they have to move to the new description before the old
    // one may go.
    for (Built& made : built_) {
      if (made.widget == widget) made.described = &described;
    }
    const QString caption = Q(described.caption);
    // An empty caption leaves the button's text alone, as for buttons that show a picture.
    if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !caption.isEmpty()) {
      button->setText(caption);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      label->setText(caption);
    } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
      box->setTitle(caption);
    } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
      // Stops at the shorter of the two lists. Changing an item's text in place keeps the current
      // choice, which clearing and refilling would lose.
      for (int i = 0; i < list->count() && i < static_cast<int>(described.items.size()); ++i) {
        list->setItemText(i, Q(described.items[static_cast<std::size_t>(i)]));
      }
    }
    if (!described.toolTip.empty()) widget->setToolTip(Q(described.toolTip));
    if (!described.accessibleName.empty()) widget->setAccessibleName(Q(described.accessibleName));
    if (described.font != FontOf(described.parent)) widget->setFont(UiFonts::Of(described.font));
  }
  if (bar_ == nullptr) return;
  for (const MenuEntry& item : menu) {
    if (item.kind == MenuEntry::Kind::Separator) continue;
    const QString name = Q(item.objectName);
    // The search goes down into the popups, where the items live. A menu's action and its popup
    // share one name, so the next line finds the popup by it.
    for (QAction* action : bar_->findChildren<QAction*>(name)) action->setText(Q(item.caption));
    if (auto* popup = bar_->findChild<QMenu*>(name)) popup->setTitle(Q(item.caption));
  }
}

void FormBuilder::SetMenuCaption(Command command, const std::string& caption) {
  // A command bound to no menu item gives an empty range, and nothing happens.
  const auto [from, to] = boundActions_.equal_range(command);
  for (auto it = from; it != to; ++it) it->second->setText(Q(caption));
}

// Widgets and menu actions are filed separately, so both ranges are walked to keep a button and
// its menu item in step.
void FormBuilder::SetEnabled(Command command, bool enabled) {
  const auto [widgetsFrom, widgetsTo] = boundWidgets_.equal_range(command);
  for (auto it = widgetsFrom; it != widgetsTo; ++it) it->second->setEnabled(enabled);
  const auto [actionsFrom, actionsTo] = boundActions_.equal_range(command);
  for (auto it = actionsFrom; it != actionsTo; ++it) it->second->setEnabled(enabled);
}

}  // namespace san8
