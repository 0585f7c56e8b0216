#include "TMainForm.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSessionManager>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include "ButtonQuestion.h"
#include "CharacterFileAccess.h"
#include "CharacterText.h"
#include "CodeTables.h"
#include "DropDownList.h"
#include "EditorApplication.h"
#include "ErrorDisplay.h"
#include "Language.h"
#include "LanguageSetting.h"
#include "LimitedLineEdit.h"
#include "MainFormLayout.h"
#include "NativePath.h"
#include "OpenTexts.h"
#include "ProgramTitle.h"
#include "ReadOnlyQuestionBox.h"
#include "RestoreQuestionBoxes.h"
#include "StringGridView.h"
#include "TAbout_Form.h"
#include "UiFonts.h"
#include "UnsavedQuestionBox.h"

namespace san8 {

namespace {

using form::Command;
using form::ControlEntry;
using form::ControlKind;
using form::MainFormLayout;
using form::MenuEntry;

// jn_1Click .. jn_22Click, in the order of the buttons.
constexpr void (TMainForm::*kSkillHandlers[record::kSkillCount])() = {
    &TMainForm::jn_1Click,  &TMainForm::jn_2Click,  &TMainForm::jn_3Click,  &TMainForm::jn_4Click,
    &TMainForm::jn_5Click,  &TMainForm::jn_6Click,  &TMainForm::jn_7Click,  &TMainForm::jn_8Click,
    &TMainForm::jn_9Click,  &TMainForm::jn_10Click, &TMainForm::jn_11Click, &TMainForm::jn_12Click,
    &TMainForm::jn_13Click, &TMainForm::jn_14Click, &TMainForm::jn_15Click, &TMainForm::jn_16Click,
    &TMainForm::jn_17Click, &TMainForm::jn_18Click, &TMainForm::jn_19Click, &TMainForm::jn_20Click,
    &TMainForm::jn_21Click, &TMainForm::jn_22Click};

// The handler of a command, or nullptr where this window has none.
void (TMainForm::*Handler(Command command, int index))() {
  switch (command) {
    case Command::Open:
      return &TMainForm::Load_ButtonClick;
    case Command::Save:
      return &TMainForm::Save_ButtonClick;
    case Command::Exit:
      return &TMainForm::x1Click;
    case Command::About:
      return &TMainForm::N81Click;
    case Command::Previous:
      return &TMainForm::Button_PrivClick;
    case Command::Next:
      return &TMainForm::Button_NextClick;
    case Command::ToggleSkill:
      return kSkillHandlers[index];
    case Command::FillSkills:
      return &TMainForm::full_jnClick;
    case Command::FillTactics:
      return &TMainForm::full_zfClick;
    case Command::FillAbilities:
      return &TMainForm::full_nlClick;
    case Command::Restore:
      return &TMainForm::restore1Click;
    case Command::SwitchLanguage:
      return &TMainForm::language1Click;
    case Command::CloseAbout:
    case Command::None:
      break;
  }
  return nullptr;
}

QStringList FilterTexts() {
  QStringList texts;
  for (const form::FileFilter& filter : MainFormLayout::FileFilters()) {
    texts << QString::fromStdString(filter.Text());
  }
  return texts;
}

QString Caption() { return QString::fromStdString(MainFormLayout::Title()); }

// A tool bar picture: light grey is the transparent colour.
QIcon Glyph(const QString& path) {
  QPixmap pixmap(path);
  pixmap.setMask(pixmap.createMaskFromColor(QColor(0xC0, 0xC0, 0xC0), Qt::MaskInColor));
  return QIcon(pixmap);
}

QToolButton* SpeedButton(QWidget* parent) {
  auto* button = new QToolButton(parent);
  // Speed buttons are worked by mouse only, and are flat until a skill raises them.
  button->setFocusPolicy(Qt::NoFocus);
  button->setAutoRaise(true);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return button;
}

// Where the file-open dialog starts the first time it shows: the Wine prefix's drive C, where
// the game is installed, else the home folder; never the working folder, which for a program
// started from a desktop menu means nothing to the player.
QString DialogStartFolder() {
  const std::filesystem::path drive = GameDriveFolder();
  if (!drive.empty()) return NativePath::ToQt(drive);
  return QDir::homePath();
}

// The one local file a drag carries, or nothing: several files or anything else are not taken.
std::optional<std::filesystem::path> DroppedFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return std::nullopt;
  const QList<QUrl> urls = data->urls();
  if (urls.size() != 1 || !urls.first().isLocalFile()) return std::nullopt;
  return NativePath::FromQt(urls.first().toLocalFile());
}

}  // namespace

TMainForm::TMainForm(ErrorDisplay& display,
                     std::optional<std::vector<std::filesystem::path>> tableFolders,
                     QWidget* parent)
    : QMainWindow(parent),
      display_(display),
      ownQuestion_(std::make_unique<UnsavedQuestionBox>()),
      question_(ownQuestion_.get()),
      ownRestore_(std::make_unique<RestoreQuestionBoxes>()),
      restore_(ownRestore_.get()),
      tableFolders_(std::move(tableFolders)) {
  setObjectName(QString::fromLatin1(MainFormLayout::kWindowName));
  setWindowTitle(Caption());

  BuildMenu();

  // The client area: everything below the menu bar, with every control at a fixed place.
  client_ = new QWidget(this);
  client_->setObjectName(QString::fromLatin1(MainFormLayout::kClientArea));
  client_->setFont(UiFonts::Of(MainFormLayout::kClientFont));
  client_->installEventFilter(this);
  setCentralWidget(client_);
  setAcceptDrops(true);

  BuildControls(client_);
  // Edit boxes take dropped text themselves; a dropped file is the window's.
  for (LimitedLineEdit* box : names_) box->installEventFilter(this);
  for (LimitedLineEdit* box : abilities_) box->installEventFilter(this);

  state_ = std::make_unique<EditorState>(*this, *this);

  // Every control of the panel reports the player's edits. Filling the panel reports too; the
  // editor tells that apart.
  for (LimitedLineEdit* box : names_) On(box, &QLineEdit::textChanged, &TMainForm::PanelEdited);
  for (LimitedLineEdit* box : abilities_) {
    On(box, &QLineEdit::textChanged, &TMainForm::PanelEdited);
  }
  for (QComboBox* list : tactics_) {
    On(list, &QComboBox::currentIndexChanged, &TMainForm::PanelEdited);
  }
  // Logging out ends the program as closing the window does, so it asks as that does. Direct:
  // the session manager waits for the answer inside the signal.
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(app, &QGuiApplication::commitDataRequest, this, &TMainForm::CommitData,
            Qt::DirectConnection);
  }

  resize(MainFormLayout::kClientWidth,
         MainFormLayout::kClientHeight + menuBar()->sizeHint().height());
  // The frame is not known until the window manager has framed the window; the first guess
  // centres the client area, and CentreByFrame() puts it right once the frame is known.
  CentreOnScreen();
  PlaceBars();

  FormCreate();
}

TMainForm::~TMainForm() = default;

void TMainForm::BuildMenu() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QString::fromLatin1(MainFormLayout::kMenuBarName));
  std::map<std::string, QMenu*> menus;
  for (const MenuEntry& item : MainFormLayout::Menu()) {
    const QString name = QString::fromStdString(item.objectName);
    const QString caption = QString::fromStdString(item.caption);
    QAction* action = nullptr;
    switch (item.kind) {
      case MenuEntry::Kind::Menu: {
        QMenu* menu = bar->addMenu(caption);
        menu->setObjectName(name);
        menus[item.objectName] = menu;
        action = menu->menuAction();
        break;
      }
      case MenuEntry::Kind::BarItem:
        action = bar->addAction(caption);
        break;
      case MenuEntry::Kind::Separator:
        action = menus.at(item.menu)->addSeparator();
        break;
      case MenuEntry::Kind::Item: {
        const auto handler = Handler(item.command, -1);
        // A command this window does not have yet is left out of its menu.
        if (handler == nullptr) continue;
        action = menus.at(item.menu)->addAction(caption);
        On(action, &QAction::triggered, handler);
        break;
      }
    }
    action->setObjectName(name);
    action->setEnabled(item.enabled);
    if (item.command == Command::Save) menuSave_ = action;
    if (item.command == Command::Restore) menuRestore_ = action;
  }
}

QWidget* TMainForm::BuildControl(const ControlEntry& described, QWidget* parent,
                                 form::FontRole parentFont) {
  const QString caption = QString::fromStdString(described.caption);
  QWidget* widget = nullptr;
  switch (described.kind) {
    case ControlKind::ToolBar:
      toolBar_ = new QToolBar(parent);
      toolBar_->setMovable(false);
      toolBar_->setFloatable(false);
      widget = toolBar_;
      break;
    case ControlKind::StatusBar:
      statusBar_ = new QStatusBar(parent);
      widget = statusBar_;
      break;
    case ControlKind::PictureButton: {
      QToolButton* button = SpeedButton(parent);
      button->setToolButtonStyle(Qt::ToolButtonIconOnly);
      const QString picture = QString::fromStdString(described.picture);
      button->setIcon(Glyph(QStringLiteral(":/icons/%1.xpm").arg(picture)));
      button->setIconSize(QSize(described.pictureWidth, described.pictureHeight));
      widget = button;
      break;
    }
    case ControlKind::TextButton:
    case ControlKind::SkillButton: {
      QToolButton* button = SpeedButton(parent);
      button->setText(caption);
      if (described.kind == ControlKind::SkillButton) skills_[described.index] = button;
      widget = button;
      break;
    }
    case ControlKind::StringGrid:
      grid_ = new StringGridView(described.columnWidth, described.itemHeight, parent);
      On(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged,
         &TMainForm::OnGridRowChanged);
      On(grid_, &StringGridView::rowReleased, &TMainForm::StringGridClick);
      On(grid_, &StringGridView::rowKeyed, &TMainForm::StringGridClick);
      widget = grid_;
      break;
    case ControlKind::Label:
    case ControlKind::CreditLabel:
      widget = new QLabel(caption, parent);
      break;
    case ControlKind::NameEdit:
      names_[described.index] = LimitedLineEdit::NameBox(described.maxBytes, parent);
      widget = names_[described.index];
      break;
    case ControlKind::AbilityEdit:
      abilities_[described.index] = LimitedLineEdit::NumberBox(described.maxCharacters, parent);
      widget = abilities_[described.index];
      break;
    case ControlKind::GroupBox:
      widget = new QGroupBox(caption, parent);
      break;
    case ControlKind::FillButton:
      widget = new QPushButton(caption, parent);
      break;
    case ControlKind::TacticList: {
      auto* list = new DropDownList(described.itemHeight, parent);
      for (const std::string& item : described.items) list->addItem(QString::fromStdString(item));
      list->setCurrentIndex(-1);
      tactics_[described.index] = list;
      widget = list;
      break;
    }
  }
  widget->setObjectName(QString::fromStdString(described.objectName));
  widget->setGeometry(described.rect.x, described.rect.y, described.rect.width,
                      described.rect.height);
  // A control takes its parent's font unless it names another.
  if (described.font != parentFont) widget->setFont(UiFonts::Of(described.font));
  if (!described.toolTip.empty()) widget->setToolTip(QString::fromStdString(described.toolTip));
  widget->setEnabled(described.enabled);
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    if (const auto handler = Handler(described.command, described.index)) {
      On(button, &QAbstractButton::clicked, handler);
    }
  }
  switch (described.command) {
    case Command::Open:
      loadButton_ = static_cast<QToolButton*>(widget);
      break;
    case Command::Save:
      saveButton_ = static_cast<QToolButton*>(widget);
      break;
    case Command::Previous:
      privButton_ = static_cast<QToolButton*>(widget);
      break;
    case Command::Next:
      nextButton_ = static_cast<QToolButton*>(widget);
      break;
    case Command::FillSkills:
      fullJn_ = static_cast<QPushButton*>(widget);
      break;
    case Command::FillTactics:
      fullZf_ = static_cast<QPushButton*>(widget);
      break;
    case Command::FillAbilities:
      fullNl_ = static_cast<QPushButton*>(widget);
      break;
    default:
      break;
  }
  return widget;
}

void TMainForm::BuildControls(QWidget* client) {
  std::map<std::string, QWidget*> byName = {{MainFormLayout::kClientArea, client}};
  std::map<std::string, form::FontRole> fonts = {
      {MainFormLayout::kClientArea, MainFormLayout::kClientFont}};
  for (const ControlEntry& described : MainFormLayout::Controls()) {
    byName[described.objectName] =
        BuildControl(described, byName.at(described.parent), fonts.at(described.parent));
    fonts[described.objectName] = described.font;
  }
  const std::vector<std::string>& order = MainFormLayout::TabOrder();
  for (std::size_t i = 1; i < order.size(); ++i) {
    setTabOrder(byName.at(order[i - 1]), byName.at(order[i]));
  }
}

QFileDialog& TMainForm::OpenDialog() {
  // Made on first use: building Qt's dialog costs more than the rest of the window's start-up,
  // and most runs find the game's file without it. It is still one dialog for the window's life.
  if (openDialog_ != nullptr) return *openDialog_;
  openDialog_ = new QFileDialog(this);
  openDialog_->setObjectName(QStringLiteral("OpenDialog"));
  // Qt's own dialog: the same on every desktop, and one that tests can drive.
  openDialog_->setOption(QFileDialog::DontUseNativeDialog, true);
  openDialog_->setAcceptMode(QFileDialog::AcceptOpen);
  // A typed name that does not exist is handed on, and simply fails to open.
  openDialog_->setFileMode(QFileDialog::AnyFile);
  const QStringList filters = FilterTexts();
  openDialog_->setNameFilters(filters);
  openDialog_->selectNameFilter(filters.first());
  openDialog_->installEventFilter(this);
  openDialog_->setDirectory(DialogStartFolder());
  openDialog_->selectFile(QString::fromLatin1(MainFormLayout::kOfferedFile));
  return *openDialog_;
}

void TMainForm::PlaceBars() {
  // Along the top and bottom edges, as wide as the window; nothing else moves.
  const int width = client_->width();
  toolBar_->setGeometry(0, 0, width, MainFormLayout::kToolBarHeight);
  statusBar_->setGeometry(0, client_->height() - MainFormLayout::kStatusBarHeight, width,
                          MainFormLayout::kStatusBarHeight);
}

void TMainForm::ShowFilterDescriptions() {
  // The dialog folds runs of blanks in the descriptions it shows; ours keeps its two. Its
  // controls exist once it is shown.
  auto* shown = openDialog_->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  if (!shown) return;
  const QStringList filters = FilterTexts();
  for (int i = 0; i < shown->count() && i < filters.size(); ++i) {
    shown->setItemText(i, filters[i]);
  }
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == client_ && type == QEvent::Resize) PlaceBars();
  if ((type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) &&
      watched != openDialog_ && TakeFileDrag(static_cast<QDropEvent*>(event))) {
    return true;
  }
  if (watched == openDialog_ && type == QEvent::Show) ShowFilterDescriptions();
  return QMainWindow::eventFilter(watched, event);
}

void TMainForm::CentreOnScreen() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  QRect frame = frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  // A top-level window's position is that of its frame.
  move(frame.topLeft());
}

void TMainForm::CentreByFrame() {
  // Once, when the window manager has told the frame: the player sees the window as a whole,
  // title bar and borders included, in the middle of the screen.
  if (centredByFrame_ || !isVisible() || frameGeometry().size() == size()) return;
  centredByFrame_ = true;
  CentreOnScreen();
}

void TMainForm::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  CentreByFrame();
}

void TMainForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  CentreByFrame();
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shownOnce_) return;
  shownOnce_ = true;
  // After the window is on the screen, so the player sees what the notice is about.
  QTimer::singleShot(0, this, &TMainForm::TellMissingTables);
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // A save that fails on the way out shows its error, and the window stays.
  bool mayClose = false;
  Handle([this, &mayClose] { mayClose = state_->MayClose(); });
  if (!mayClose) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
  if (event->isAccepted()) emit closed();
}

bool TMainForm::MayEndSession(bool mayAsk) {
  // Without leave to ask nothing is saved: the file is the player's, and only the player says
  // what goes into it.
  if (!mayAsk) return true;
  bool mayEnd = false;
  Handle([this, &mayEnd] { mayEnd = state_->MayClose(); });
  return mayEnd;
}

void TMainForm::CommitData(QSessionManager& manager) {
  // The session manager is asked for leave to ask only when there is something to ask about.
  state_->PanelEdited();
  if (!state_->Changed()) return;
  const bool mayEnd = MayEndSession(manager.allowsInteraction());
  manager.release();
  if (!mayEnd) manager.cancel();
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) { TakeFileDrag(event); }

void TMainForm::dropEvent(QDropEvent* event) { TakeFileDrag(event); }

bool TMainForm::TakeFileDrag(QDropEvent* event) {
  const std::optional<std::filesystem::path> file = DroppedFile(event->mimeData());
  if (!file) return false;
  event->acceptProposedAction();
  if (event->type() == QEvent::Drop) OpenFile(*file);
  return true;
}

void TMainForm::OpenFile(const std::filesystem::path& path) {
  Handle([this, &path] { state_->OpenFile(path); });
}

void TMainForm::language1Click() {
  SetCurrentLanguage(CurrentLanguage() == Language::Traditional ? Language::Simplified
                                                                : Language::Traditional);
  LanguageChanged();
  // The next start speaks it too; a setting that cannot be written only leaves that undone.
  RememberLanguage(CurrentLanguage());
}

void TMainForm::LanguageChanged() {
  ShowTexts();
  if (auto* app = qobject_cast<EditorApplication*>(QCoreApplication::instance())) {
    app->LanguageChanged();
  }
  if (about_ != nullptr) about_->ShowTexts();
  Handle([this] { state_->LanguageChanged(); });
}

void TMainForm::ShowTexts() {
  SetChangedMark(changedMark_);
  std::map<std::string, form::FontRole> fonts = {
      {MainFormLayout::kClientArea, MainFormLayout::kClientFont}};
  client_->setFont(UiFonts::Of(MainFormLayout::kClientFont));
  for (const ControlEntry& described : MainFormLayout::Controls()) {
    fonts[described.objectName] = described.font;
    auto* widget = client_->findChild<QWidget*>(QString::fromStdString(described.objectName));
    if (widget == nullptr) continue;
    const QString caption = QString::fromStdString(described.caption);
    if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !caption.isEmpty()) {
      button->setText(caption);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      label->setText(caption);
    } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
      box->setTitle(caption);
    } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
      for (int i = 0; i < list->count() && i < static_cast<int>(described.items.size()); ++i) {
        list->setItemText(i, QString::fromStdString(described.items[static_cast<std::size_t>(i)]));
      }
    }
    if (!described.toolTip.empty()) widget->setToolTip(QString::fromStdString(described.toolTip));
    if (described.font != fonts.at(described.parent)) widget->setFont(UiFonts::Of(described.font));
  }
  for (const MenuEntry& item : MainFormLayout::Menu()) {
    if (item.kind == MenuEntry::Kind::Separator) continue;
    const QString name = QString::fromStdString(item.objectName);
    for (QAction* action : menuBar()->findChildren<QAction*>(name)) {
      action->setText(QString::fromStdString(item.caption));
    }
    if (auto* menu = menuBar()->findChild<QMenu*>(name))
      menu->setTitle(QString::fromStdString(item.caption));
  }
  if (openDialog_ != nullptr) {
    const QStringList filters = FilterTexts();
    openDialog_->setNameFilters(filters);
    openDialog_->selectNameFilter(filters.first());
  }
}

void TMainForm::FormCreate() {
  if (tableFolders_) {
    OpenCodeTables(*tableFolders_);
  } else {
    OpenCodeTables();
  }
}

void TMainForm::TellMissingTables() {
  const std::string notice = MissingTablesNotice(MissingCodeTables());
  if (notice.empty()) return;
  display_.ShowNotice(EditorApplication::Title(), QString::fromStdString(notice));
}

// Flows ---------------------------------------------------------------------------------------

void TMainForm::Load_ButtonClick() { state_->Load_ButtonClick(); }
void TMainForm::Save_ButtonClick() { state_->Save_ButtonClick(); }
void TMainForm::restore1Click() { state_->RestoreClick(); }
void TMainForm::Button_PrivClick() { state_->Button_PrivClick(); }
void TMainForm::Button_NextClick() { state_->Button_NextClick(); }
void TMainForm::StringGridClick() { state_->StringGridClick(); }

void TMainForm::OnGridRowChanged() {
  // The open flow's refilling of the list is no selection. A mouse selection is reported once,
  // when the button comes up, and a key's when the key is handled.
  if (fillingList_ || grid_->mouseSelecting() || grid_->keySelecting()) return;
  StringGridClick();
}

void TMainForm::Handle(void (TMainForm::*handler)()) {
  Handle([this, handler] { (this->*handler)(); });
}

void TMainForm::Handle(const std::function<void()>& action) {
  // Errors stop here, at the edge of our code: Qt's widgets are built without exception
  // support, and an exception unwinding through them would skip their clean-up.
  try {
    action();
  } catch (const std::exception& error) {
    EditorApplication::Report(display_, error.what());
  } catch (...) {
    EditorApplication::Report(display_, UnknownErrorText());
  }
}

void TMainForm::x1Click() { close(); }

void TMainForm::N81Click() {
  if (!about_) return;
  about_->show();
  about_->raise();
  about_->activateWindow();
}

// The panel -----------------------------------------------------------------------------------

void TMainForm::ToggleSkill(int k) {
  QToolButton* button = skills_[k - 1];
  button->setAutoRaise(!button->autoRaise());
  PanelEdited();
}

void TMainForm::full_jnClick() {
  for (QToolButton* button : skills_) button->setAutoRaise(false);
  PanelEdited();
}

void TMainForm::PanelEdited() { state_->PanelEdited(); }

void TMainForm::full_zfClick() {
  for (QComboBox* list : tactics_) list->setCurrentIndex(record::kTacticLevelMax);
}

void TMainForm::full_nlClick() {
  // 99, not 100.
  for (LimitedLineEdit* box : abilities_) box->SetProgramText(QStringLiteral("99"));
}

void TMainForm::ShowValues(const CharacterValues& values) {
  ShowText(CharacterText::Of(values));
  // What the names were shown from: a name left alone is saved as it was read.
  shownValues_ = values;
}

void TMainForm::ClearPanel() {
  ShowText(CharacterText::Blank());
  shownValues_.reset();
}

void TMainForm::ShowText(const CharacterText& text) {
  for (std::size_t i = 0; i < abilities_.size(); ++i) {
    abilities_[i]->SetProgramText(QString::fromStdString(text.abilities[i]));
  }
  for (std::size_t i = 0; i < names_.size(); ++i) {
    names_[i]->SetProgramText(QString::fromStdString(text.names[i]));
  }
  for (std::size_t k = 0; k < tactics_.size(); ++k) tactics_[k]->setCurrentIndex(text.tactics[k]);
  for (std::size_t k = 0; k < skills_.size(); ++k) skills_[k]->setAutoRaise(!text.skills[k]);
}

CharacterValues TMainForm::CollectValues() {
  CharacterText text;
  for (std::size_t i = 0; i < abilities_.size(); ++i) {
    text.abilities[i] = abilities_[i]->text().toStdString();
  }
  for (std::size_t k = 0; k < tactics_.size(); ++k) text.tactics[k] = tactics_[k]->currentIndex();
  for (std::size_t k = 0; k < skills_.size(); ++k) text.skills[k] = !skills_[k]->autoRaise();
  for (std::size_t i = 0; i < names_.size(); ++i) text.names[i] = names_[i]->text().toStdString();
  return text.ToValues(shownValues_);
}

std::array<std::string, 3> TMainForm::PanelNames() {
  std::array<std::string, 3> names;
  for (std::size_t i = 0; i < names_.size(); ++i) names[i] = names_[i]->text().toStdString();
  return names;
}

void TMainForm::SetPanelNames(const std::array<std::string, 3>& names,
                              const std::array<std::string, 3>& big5) {
  for (std::size_t i = 0; i < names_.size(); ++i) {
    names_[i]->SetProgramText(QString::fromStdString(names[i]));
  }
  if (!shownValues_) shownValues_ = CharacterValues{};
  shownValues_->surname = big5[0];
  shownValues_->given_name = big5[1];
  shownValues_->courtesy_name = big5[2];
}

UnsavedAnswer TMainForm::AskUnsaved(const std::string& characterName) {
  return question_->Ask(this, QString::fromStdString(characterName));
}

void TMainForm::SetUnsavedQuestion(UnsavedQuestion* question) {
  question_ = question != nullptr ? question : ownQuestion_.get();
}

void TMainForm::SetRestoreQuestions(RestoreQuestions* questions) {
  restore_ = questions != nullptr ? questions : ownRestore_.get();
}

std::optional<std::size_t> TMainForm::ChooseBackup(const std::vector<BackupEntry>& entries) {
  return restore_->Choose(this, entries);
}

bool TMainForm::ConfirmRestore(const BackupEntry& entry) { return restore_->Confirm(this, entry); }

void TMainForm::ShowOpenProblem(const OpenProblem& problem) {
  ShowNotice(OpenTexts::Message(problem));
}

bool TMainForm::OfferRestore(const OpenProblem& problem, std::size_t copies) {
  return restore_->Offer(this, problem, copies);
}

void TMainForm::ShowNotice(const std::string& text) {
  display_.ShowNotice(EditorApplication::Title(), QString::fromStdString(text));
}

ReadOnlyAnswer TMainForm::AskReadOnly(const std::filesystem::path& file) {
  return ReadOnlyQuestionBox::Ask(this, file);
}

CopyAnswer TMainForm::AskNewerRealFile(const std::filesystem::path& real,
                                       const std::filesystem::path& copy) {
  switch (ButtonQuestion::Ask(this, QMessageBox::Question,
                              QString::fromStdString(OpenTexts::NewerRealQuestion(real, copy)),
                              "NewerRealQuestion",
                              {{TextId::OpenRealFile, "RealFile", QMessageBox::AcceptRole},
                               {TextId::OpenGameCopy, "GameCopy", QMessageBox::ActionRole},
                               {TextId::Cancel, "Cancel", QMessageBox::RejectRole}},
                              2, 2)) {
    case 0:
      return CopyAnswer::RealFile;
    case 1:
      return CopyAnswer::GameCopy;
    default:
      return CopyAnswer::Cancel;
  }
}

void TMainForm::SetChangedMark(bool changed) {
  changedMark_ = changed;
  setWindowTitle(changed ? QStringLiteral("*") + Caption() : Caption());
}

// The list, the status line and the enabled states -------------------------------------------

void TMainForm::SetStatusText(const std::string& text) {
  statusBar_->showMessage(QString::fromStdString(text));
}

void TMainForm::SetStatusToolTip(const std::string& text) {
  statusBar_->setToolTip(QString::fromStdString(text));
}

void TMainForm::SetListRows(const std::vector<std::string>& rows) {
  fillingList_ = true;
  grid_->clearContents();
  grid_->setRowCount(std::max<int>(1, static_cast<int>(rows.size())));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    grid_->setItem(static_cast<int>(r), 0, new QTableWidgetItem(QString::fromStdString(rows[r])));
  }
  grid_->setCurrentCell(0, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  grid_->scrollToTop();
  fillingList_ = false;
}

void TMainForm::SetListRow(int row, const std::string& text) {
  if (QTableWidgetItem* item = grid_->item(row, 0)) item->setText(QString::fromStdString(text));
}

void TMainForm::SelectListRow(int row) {
  // A change of row is reported like the user's own selection: StringGridClick runs in here.
  grid_->setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  if (QTableWidgetItem* item = grid_->item(row, 0)) grid_->scrollToItem(item);
}

int TMainForm::SelectedListRow() const { return grid_->currentRow(); }

QWidget* TMainForm::ControlWidget(Control control) const {
  switch (control) {
    case Control::Next:
      return nextButton_;
    case Control::Priv:
      return privButton_;
    case Control::Save:
      return saveButton_;
    case Control::FullZf:
      return fullZf_;
    case Control::FullJn:
      return fullJn_;
    case Control::FullNl:
      return fullNl_;
    case Control::List:
      return grid_;
    case Control::MenuSave:
    case Control::MenuRestore:
      break;
  }
  return nullptr;
}

void TMainForm::SetEnabled(Control control, bool enabled) {
  if (control == Control::MenuSave) {
    menuSave_->setEnabled(enabled);
  } else if (control == Control::MenuRestore) {
    menuRestore_->setEnabled(enabled);
  } else if (QWidget* widget = ControlWidget(control)) {
    widget->setEnabled(enabled);
  }
}

// The file-open dialog ------------------------------------------------------------------------

std::optional<std::filesystem::path> TMainForm::ChooseFile() {
  QFileDialog& dialog = OpenDialog();
  const QString folder = dialog.directory().absolutePath();
  const QStringList offered = dialog.selectedFiles();
  const QString filter = dialog.selectedNameFilter();

  if (dialog.exec() == QDialog::Accepted) {
    const QStringList chosen = dialog.selectedFiles();
    if (!chosen.isEmpty()) {
      // Offered again next time.
      dialog.selectFile(chosen.first());
      return NativePath::FromQt(chosen.first());
    }
  }
  // A cancelled dialog changes nothing of what it offers.
  dialog.setDirectory(folder);
  if (!offered.isEmpty()) dialog.selectFile(offered.first());
  dialog.selectNameFilter(filter);
  return std::nullopt;
}

}  // namespace san8
