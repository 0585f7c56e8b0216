#include "TMainForm.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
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
#include <QScrollArea>
#include <QSessionManager>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include "CharacterFileAccess.h"
#include "CharacterTableState.h"
#include "CharacterTableWindow.h"
#include "CodeTables.h"
#include "DropDownList.h"
#include "EditorApplication.h"
#include "ErrorDisplay.h"
#include "FormBuilder.h"
#include "Language.h"
#include "LanguageSetting.h"
#include "LimitedLineEdit.h"
#include "MainFormLayout.h"
#include "MessageBoxQuestions.h"
#include "NativePath.h"
#include "OpenFileDialog.h"
#include "OpenTexts.h"
#include "ProgramTitle.h"
#include "StringGridView.h"
#include "TAbout_Form.h"
#include "UiFonts.h"

namespace san8 {

namespace {

using form::Command;
using form::ControlEntry;
using form::ControlKind;
using form::MainFormLayout;

QString Caption() { return QString::fromStdString(MainFormLayout::Title()); }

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
                     QWidget* parent, MessageBoxQuestions* questions)
    : QMainWindow(parent),
      ownQuestions_(questions != nullptr ? nullptr
                                         : std::make_unique<MessageBoxQuestions>(display)),
      questions_(questions != nullptr ? questions : ownQuestions_.get()),
      tableFolders_(std::move(tableFolders)) {
  questions_->SetParent(this);
  setObjectName(QString::fromLatin1(MainFormLayout::kWindowName));
  setWindowTitle(Caption());
  openDialog_ = new OpenFileDialog(this);
  state_ = std::make_unique<EditorState>(*this, *questions_, *openDialog_);
  runner_ = std::make_unique<CommandRunner>(*state_, *this, *questions_);
  tableWindow_ = std::make_unique<CharacterTableWindow>(
      this, [this](form::Command command, int index) { Run(command, index); });
  table_ = std::make_unique<CharacterTableState>(*state_, *tableWindow_, *this, *questions_);
  tableWindow_->SetState(table_.get());
  runner_->SetTable(table_.get());

  // The client area: everything below the menu bar, with every control at a fixed place.
  client_ = new QWidget(this);
  client_->setObjectName(QString::fromLatin1(MainFormLayout::kClientArea));
  client_->setFont(UiFonts::Of(MainFormLayout::kClientFont));
  client_->installEventFilter(this);
  client_->setMinimumSize(MainFormLayout::kClientWidth, MainFormLayout::kClientHeight);
  // On a screen too small for it (a large scale on a small screen) the client area scrolls;
  // otherwise the scroll area is the client area's own size and shows nothing of its own.
  auto* scroller = new QScrollArea(this);
  scroller->setObjectName(QStringLiteral("ClientScroller"));
  scroller->setFrameShape(QFrame::NoFrame);
  // Not a stop of its own: Tab goes from control to control.
  scroller->setFocusPolicy(Qt::NoFocus);
  scroller->setWidgetResizable(true);
  scroller->setBackgroundRole(QPalette::Window);
  scroller->setWidget(client_);
  setCentralWidget(scroller);
  setAcceptDrops(true);
  BuildControls();

  // Every control of the panel reports the player's edits. Filling the panel reports too; the
  // editor tells that apart.
  for (LimitedLineEdit* box : names_) {
    connect(box, &QLineEdit::textChanged, this, &TMainForm::PanelEdited);
  }
  for (LimitedLineEdit* box : abilities_) {
    connect(box, &QLineEdit::textChanged, this, &TMainForm::PanelEdited);
  }
  for (QComboBox* list : tactics_) {
    connect(list, &QComboBox::currentIndexChanged, this, &TMainForm::PanelEdited);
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

void TMainForm::BuildControls() {
  builder_ = std::make_unique<FormBuilder>(
      client_, MainFormLayout::kClientArea, MainFormLayout::kClientFont,
      [this](Command command, int index) { Run(command, index); });
  menuBar()->setObjectName(QString::fromLatin1(MainFormLayout::kMenuBarName));
  builder_->BuildMenu(menuBar(), MainFormLayout::Menu());
  builder_->BuildControls(MainFormLayout::Controls());
  builder_->SetTabOrder(MainFormLayout::TabOrder());
  for (const FormBuilder::Built& made : builder_->built()) {
    const auto index = static_cast<std::size_t>(made.described->index);
    switch (made.described->kind) {
      case ControlKind::ToolBar:
        toolBar_ = static_cast<QToolBar*>(made.widget);
        break;
      case ControlKind::StatusBar:
        statusBar_ = static_cast<QStatusBar*>(made.widget);
        break;
      case ControlKind::StringGrid:
        grid_ = static_cast<StringGridView*>(made.widget);
        break;
      case ControlKind::NameEdit:
        names_.at(index) = static_cast<LimitedLineEdit*>(made.widget);
        break;
      case ControlKind::AbilityEdit:
        abilities_.at(index) = static_cast<LimitedLineEdit*>(made.widget);
        break;
      case ControlKind::SkillButton:
        skills_.at(index) = static_cast<QToolButton*>(made.widget);
        break;
      case ControlKind::TacticList:
        tactics_.at(index) = static_cast<QComboBox*>(made.widget);
        break;
      default:
        break;
    }
  }
  // Edit boxes take dropped text themselves; a dropped file is the window's.
  for (LimitedLineEdit* box : names_) box->installEventFilter(this);
  for (LimitedLineEdit* box : abilities_) box->installEventFilter(this);
  // A row is chosen when the mouse button comes up or a key is handled, not while the
  // selection moves (OnGridRowChanged).
  connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &TMainForm::OnGridRowChanged);
  connect(grid_, &StringGridView::rowReleased, this, &TMainForm::StringGridClick);
  connect(grid_, &StringGridView::rowKeyed, this, &TMainForm::StringGridClick);
  // A double-click on a character opens the table of all of them.
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { Run(Command::ShowTable); });
}

void TMainForm::PlaceBars() {
  // Along the top and bottom edges, as wide as the window; nothing else moves.
  const int width = client_->width();
  toolBar_->setGeometry(0, 0, width, MainFormLayout::kToolBarHeight);
  statusBar_->setGeometry(0, client_->height() - MainFormLayout::kStatusBarHeight, width,
                          MainFormLayout::kStatusBarHeight);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == client_ && type == QEvent::Resize) PlaceBars();
  if ((type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) &&
      TakeFileDrag(static_cast<QDropEvent*>(event))) {
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TMainForm::CentreOnScreen() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  // No larger than the screen's work area, frame included: the client area scrolls instead.
  const QRect area = screen->availableGeometry();
  const QSize frameExtra = frameGeometry().size() - size();
  const QSize most = area.size() - frameExtra;
  if (width() > most.width() || height() > most.height()) {
    resize(std::min(width(), most.width()), std::min(height(), most.height()));
  }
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
  if (!runner_->MayClose()) {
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
  return runner_->MayClose();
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

void TMainForm::OpenFile(const std::filesystem::path& path) { runner_->OpenFile(path); }

void TMainForm::LanguageChanged() { runner_->LanguageChanged(); }

void TMainForm::ShowWindowTexts() {
  SetChangedMark(changedMark_);
  builder_->ShowTexts(MainFormLayout::Controls(), MainFormLayout::Menu());
  openDialog_->ShowTexts();
  if (auto* app = qobject_cast<EditorApplication*>(QCoreApplication::instance())) {
    app->LanguageChanged();
  }
  if (about_ != nullptr) about_->ShowTexts();
}

void TMainForm::FormCreate() { runner_->Start(tableFolders_); }

void TMainForm::TellMissingTables() { runner_->WindowShown(); }

// Handlers --------------------------------------------------------------------------------------

void TMainForm::Run(Command command, int index) { runner_->Run(command, index); }
void TMainForm::Load_ButtonClick() { Run(Command::Open); }
void TMainForm::Save_ButtonClick() { Run(Command::Save); }
void TMainForm::restore1Click() { Run(Command::Restore); }
void TMainForm::Button_PrivClick() { Run(Command::Previous); }
void TMainForm::Button_NextClick() { Run(Command::Next); }
void TMainForm::StringGridClick() { Run(Command::ChooseListed); }
void TMainForm::x1Click() { Run(Command::Exit); }
void TMainForm::N81Click() { Run(Command::About); }
void TMainForm::language1Click() { Run(Command::SwitchLanguage); }
void TMainForm::full_jnClick() { Run(Command::FillSkills); }
void TMainForm::full_zfClick() { Run(Command::FillTactics); }
void TMainForm::full_nlClick() { Run(Command::FillAbilities); }
void TMainForm::PanelEdited() { runner_->PanelEdited(); }

void TMainForm::OnGridRowChanged() {
  // The open flow's refilling of the list is no selection. A mouse selection is reported once,
  // when the button comes up, and a key's when the key is handled.
  if (fillingList_ || grid_->mouseSelecting() || grid_->keySelecting()) return;
  StringGridClick();
}

void TMainForm::SetAboutForm(TAbout_Form* about) {
  about_ = about;
  if (about_ != nullptr)
    about_->SetCommands([this](Command command, int index) { Run(command, index); });
}

void TMainForm::ShowAbout() {
  if (!about_) return;
  about_->show();
  about_->raise();
  about_->activateWindow();
}

void TMainForm::HideAbout() {
  if (about_) about_->hide();
}

void TMainForm::CloseWindow() { close(); }

void TMainForm::SetMenuCaption(Command command, const std::string& caption) {
  builder_->SetMenuCaption(command, caption);
}

void TMainForm::SetClipboardText(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

std::string TMainForm::ClipboardText() {
  return QGuiApplication::clipboard()->text().toStdString();
}

void TMainForm::PutKeyboardOn(std::string_view objectName) {
  if (QWidget* control = builder_->Widget(objectName)) control->setFocus(Qt::OtherFocusReason);
}

// The panel -----------------------------------------------------------------------------------

bool TMainForm::SkillChosen(int skill) {
  return skills_.at(static_cast<std::size_t>(skill))->isChecked();
}

void TMainForm::SetSkillChosen(int skill, bool chosen) {
  QToolButton* button = skills_.at(static_cast<std::size_t>(skill));
  button->setChecked(chosen);
  // Raised while chosen, as the note under the skills says.
  button->setAutoRaise(!chosen);
}

std::string TMainForm::NameText(int name) {
  return names_.at(static_cast<std::size_t>(name))->text().toStdString();
}

void TMainForm::SetNameText(int name, const std::string& text) {
  names_.at(static_cast<std::size_t>(name))->SetProgramText(QString::fromStdString(text));
}

std::string TMainForm::AbilityText(int ability) {
  return abilities_.at(static_cast<std::size_t>(ability))->text().toStdString();
}

int TMainForm::TacticLevel(int tactic) {
  return tactics_.at(static_cast<std::size_t>(tactic))->currentIndex();
}

void TMainForm::SetTacticLevel(int tactic, int level) {
  tactics_.at(static_cast<std::size_t>(tactic))->setCurrentIndex(level);
}

void TMainForm::SetAbilityText(int ability, const std::string& text) {
  abilities_.at(static_cast<std::size_t>(ability))->SetProgramText(QString::fromStdString(text));
}

void TMainForm::ShowValues(const CharacterValues& values) { panel_.Show(values); }
void TMainForm::ClearPanel() { panel_.Clear(); }
CharacterValues TMainForm::CollectValues() { return panel_.Collect(); }
std::array<std::string, 3> TMainForm::PanelNames() { return panel_.Names(); }
void TMainForm::SetPanelNames(const std::array<std::string, 3>& names,
                              const std::array<std::string, 3>& big5) {
  panel_.SetNames(names, big5);
}

void TMainForm::SetChangedMark(bool changed) {
  changedMark_ = changed;
  setWindowTitle(changed ? QStringLiteral("*") + Caption() : Caption());
}

// The list, the status line and the enabled states -------------------------------------------

void TMainForm::SetStatusText(const std::string& text) {
  statusBar_->showMessage(QString::fromStdString(text));
  // The status line paints its message itself: a screen reader reads it as the line's name.
  statusBar_->setAccessibleName(QString::fromStdString(text));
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

void TMainForm::SetEnabled(Command command, bool enabled) {
  builder_->SetEnabled(command, enabled);
}

}  // namespace san8
