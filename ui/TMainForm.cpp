#include "TMainForm.h"

#include <algorithm>
#include <stdexcept>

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

#include "Captions.h"
#include "CharacterText.h"
#include "CharacterFileAccess.h"
#include "CodeTables.h"
#include "Credits.h"
#include "DropDownList.h"
#include "EditorApplication.h"
#include "ErrorDisplay.h"
#include "GbkText.h"
#include "LimitedLineEdit.h"
#include "NativePath.h"
#include "StringGridView.h"
#include "TAbout_Form.h"
#include "UiFonts.h"
#include "UnsavedQuestionBox.h"

namespace san8 {

namespace {

constexpr int kClientWidth = 687;
constexpr int kClientHeight = 439;
constexpr int kToolBarHeight = 29;
constexpr int kStatusBarHeight = 19;
constexpr int kTacticItemHeight = 12;

constexpr int kSkillButtons = record::kSkillCount;
constexpr int kTacticLists = record::kTacticCount;

// jn_1Click .. jn_22Click, in the order of the buttons.
constexpr void (TMainForm::*kSkillHandlers[kSkillButtons])() = {
    &TMainForm::jn_1Click,  &TMainForm::jn_2Click,  &TMainForm::jn_3Click,  &TMainForm::jn_4Click,
    &TMainForm::jn_5Click,  &TMainForm::jn_6Click,  &TMainForm::jn_7Click,  &TMainForm::jn_8Click,
    &TMainForm::jn_9Click,  &TMainForm::jn_10Click, &TMainForm::jn_11Click, &TMainForm::jn_12Click,
    &TMainForm::jn_13Click, &TMainForm::jn_14Click, &TMainForm::jn_15Click, &TMainForm::jn_16Click,
    &TMainForm::jn_17Click, &TMainForm::jn_18Click, &TMainForm::jn_19Click, &TMainForm::jn_20Click,
    &TMainForm::jn_21Click, &TMainForm::jn_22Click};

struct LabelEntry {
  const char* name;
  const char* text;
  QRect geometry;
};

// The labels that stand on the window itself.
const LabelEntry kWindowLabels[] = {
    {"Label5", "姓", {144, 36, 12, 12}},
    {"Label6", "名", {232, 36, 12, 12}},
    {"Label7", "字", {320, 36, 12, 12}},
    {"Label23", "说明：", {424, 248, 36, 12}},
    {"Label24", "姓、名、字请使用简体中文输入，保存时自动", {424, 272, 240, 12}},
    {"Label25", "转换成繁体中文，方便大家使用。", {424, 288, 180, 12}},
    {"Label26", "22项技能，按钮突起表示选中。", {424, 328, 168, 12}},
};

struct EditEntry {
  const char* name;
  QRect geometry;
};

const EditEntry kNameEdits[3] = {{"first_name", {168, 32, 49, 20}},
                                 {"last_name", {256, 32, 49, 20}},
                                 {"nick_name", {344, 32, 49, 20}}};

// Inside GroupBox2, with their labels.
const EditEntry kAbilityEdits[record::kAbilityCount] = {{"Edit_wuli", {56, 16, 41, 20}},
                                                        {"Edit_zhili", {56, 40, 41, 20}},
                                                        {"Edit_zhengzhi", {56, 64, 41, 20}},
                                                        {"Edit_meili", {56, 88, 41, 20}}};
const LabelEntry kAbilityLabels[record::kAbilityCount] = {{"Label1", "武力", {16, 20, 24, 15}},
                                                          {"Label2", "智力", {16, 44, 24, 15}},
                                                          {"Label3", "政治", {16, 68, 24, 15}},
                                                          {"Label4", "魅力", {16, 92, 24, 15}}};

const QStringList kFilters = {QStringLiteral("三国志8 -  人物数据文件 (svd_sys.sav)"),
                              QStringLiteral("所有文件 (*.*)")};

constexpr int kAbilityCharacters = 3;

QString Utf8(const char* text) { return QString::fromUtf8(text); }

QString Caption() {
  return Utf8(credits::kCaption) + QStringLiteral("  ") + Utf8(credits::kCaptionCredit);
}

// A tool bar picture: light grey is the transparent colour.
QIcon Glyph(const QString& path) {
  QPixmap pixmap(path);
  pixmap.setMask(pixmap.createMaskFromColor(QColor(0xC0, 0xC0, 0xC0), Qt::MaskInColor));
  return QIcon(pixmap);
}

QToolButton* SpeedButton(const QString& name, QWidget* parent, const QRect& geometry) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setGeometry(geometry);
  // Speed buttons are worked by mouse only, and are flat until a skill raises them.
  button->setFocusPolicy(Qt::NoFocus);
  button->setAutoRaise(true);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return button;
}

QLabel* MakeLabel(const LabelEntry& entry, QWidget* parent) {
  auto* label = new QLabel(Utf8(entry.text), parent);
  label->setObjectName(Utf8(entry.name));
  label->setGeometry(entry.geometry);
  return label;
}

QPushButton* FillButton(const char* name, QWidget* parent, const QRect& geometry) {
  auto* button = new QPushButton(QStringLiteral("全满"), parent);
  button->setObjectName(Utf8(name));
  button->setGeometry(geometry);
  button->setEnabled(false);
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
      tableFolders_(std::move(tableFolders)) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(Caption());

  BuildMenu();

  // The client area: everything below the menu bar, with every control at a fixed place.
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("ClientArea"));
  client_->setFont(UiFonts::Song12());
  client_->installEventFilter(this);
  setCentralWidget(client_);
  setAcceptDrops(true);

  BuildToolBar(client_);
  BuildPanel(client_);
  SetTabOrder();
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

  resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
  // The frame is not known until the window manager has framed the window; the first guess
  // centres the client area, and CentreByFrame() puts it right once the frame is known.
  CentreOnScreen();
  PlaceBars();

  FormCreate();
}

TMainForm::~TMainForm() = default;

void TMainForm::BuildMenu() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu"));

  QMenu* file = bar->addMenu(QStringLiteral("文件(&F)"));
  file->setObjectName(QStringLiteral("N1"));
  file->menuAction()->setObjectName(QStringLiteral("N1"));

  QAction* open = file->addAction(QStringLiteral("打开文件(&O)"));
  open->setObjectName(QStringLiteral("o1"));
  On(open, &QAction::triggered, &TMainForm::Load_ButtonClick);

  menuSave_ = file->addAction(QStringLiteral("保存文件(&S)"));
  menuSave_->setObjectName(QStringLiteral("menu_save"));
  menuSave_->setEnabled(false);
  On(menuSave_, &QAction::triggered, &TMainForm::Save_ButtonClick);

  QAction* separator = file->addSeparator();
  separator->setObjectName(QStringLiteral("N3"));

  QAction* exit = file->addAction(QStringLiteral("退出(&X)"));
  exit->setObjectName(QStringLiteral("x1"));
  On(exit, &QAction::triggered, &TMainForm::x1Click);

  // A plain item between the two menus, with no menu and no command.
  QAction* bar2 = bar->addAction(QStringLiteral("|"));
  bar2->setObjectName(QStringLiteral("N2"));

  QMenu* help = bar->addMenu(QStringLiteral("帮助(&H)"));
  help->setObjectName(QStringLiteral("N4"));
  help->menuAction()->setObjectName(QStringLiteral("N4"));

  QAction* about = help->addAction(QStringLiteral("关于 三国志 VIII - 人物编辑器(&A)"));
  about->setObjectName(QStringLiteral("N81"));
  On(about, &QAction::triggered, &TMainForm::N81Click);
}

void TMainForm::BuildToolBar(QWidget* client) {
  toolBar_ = new QToolBar(client);
  toolBar_->setObjectName(QStringLiteral("ToolBar1"));
  toolBar_->setMovable(false);
  toolBar_->setFloatable(false);
  // The window's own font, which nothing but the tool bar takes.
  toolBar_->setFont(UiFonts::MainWindowFont());

  // The buttons are placed, not laid out, so they keep their table positions.
  loadButton_ = SpeedButton(QStringLiteral("Load_Button"), toolBar_, {0, 2, 23, 22});
  loadButton_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  loadButton_->setIcon(Glyph(QStringLiteral(":/icons/open.xpm")));
  loadButton_->setIconSize(QSize(16, 15));
  loadButton_->setToolTip(QStringLiteral("从文件 svd_sys.sav 中读取资料"));
  On(loadButton_, &QToolButton::clicked, &TMainForm::Load_ButtonClick);

  saveButton_ = SpeedButton(QStringLiteral("Save_Button"), toolBar_, {23, 2, 23, 22});
  saveButton_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  saveButton_->setIcon(Glyph(QStringLiteral(":/icons/save.xpm")));
  saveButton_->setIconSize(QSize(16, 15));
  saveButton_->setToolTip(QStringLiteral("保存资料到文件: svd_sys.sav"));
  saveButton_->setEnabled(false);
  On(saveButton_, &QToolButton::clicked, &TMainForm::Save_ButtonClick);

  privButton_ = SpeedButton(QStringLiteral("Button_Priv"), toolBar_, {46, 2, 23, 22});
  privButton_->setText(QStringLiteral("前"));
  privButton_->setFont(UiFonts::Song12());
  privButton_->setEnabled(false);
  On(privButton_, &QToolButton::clicked, &TMainForm::Button_PrivClick);

  nextButton_ = SpeedButton(QStringLiteral("Button_Next"), toolBar_, {69, 2, 23, 22});
  nextButton_->setText(QStringLiteral("后"));
  nextButton_->setFont(UiFonts::Song12());
  nextButton_->setEnabled(false);
  On(nextButton_, &QToolButton::clicked, &TMainForm::Button_NextClick);

  statusBar_ = new QStatusBar(client);
  statusBar_->setObjectName(QStringLiteral("StatusBar"));
  statusBar_->setFont(QApplication::font("QStatusBar"));
}

void TMainForm::BuildPanel(QWidget* client) {
  grid_ = new StringGridView(client);
  grid_->setObjectName(QStringLiteral("StringGrid"));
  grid_->setGeometry(8, 32, 105, 353);
  grid_->setEnabled(false);
  On(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged,
     &TMainForm::OnGridRowChanged);
  On(grid_, &StringGridView::rowReleased, &TMainForm::StringGridClick);
  On(grid_, &StringGridView::rowKeyed, &TMainForm::StringGridClick);

  for (const LabelEntry& entry : kWindowLabels) MakeLabel(entry, client);

  for (std::size_t i = 0; i < names_.size(); ++i) {
    names_[i] = LimitedLineEdit::NameBox(record::kMaxNameBytes, client);
    names_[i]->setObjectName(Utf8(kNameEdits[i].name));
    names_[i]->setGeometry(kNameEdits[i].geometry);
  }

  auto* skillBox = new QGroupBox(QStringLiteral(" 技能 "), client);
  skillBox->setObjectName(QStringLiteral("GroupBox1"));
  skillBox->setGeometry(136, 64, 257, 129);
  for (int k = 1; k <= kSkillButtons; ++k) {
    // Twenty on a five-column grid in the box, the last two on the window beside it.
    QWidget* parent = k <= 20 ? static_cast<QWidget*>(skillBox) : client;
    const QRect at = k <= 20 ? QRect(8 + 48 * ((k - 1) % 5), 24 + 24 * ((k - 1) / 5), 41, 22)
                             : QRect(408, 112 + 24 * (k - 21), 41, 22);
    QToolButton* button = SpeedButton(QStringLiteral("jn_%1").arg(k), parent, at);
    button->setText(Utf8(captions::kSkills[k - 1]));
    On(button, &QToolButton::clicked, kSkillHandlers[k - 1]);
    skills_[k - 1] = button;
  }

  fullJn_ = FillButton("full_jn", client, {240, 200, 49, 23});
  On(fullJn_, &QPushButton::clicked, &TMainForm::full_jnClick);

  auto* tacticBox = new QGroupBox(QStringLiteral(" 战法 "), client);
  tacticBox->setObjectName(QStringLiteral("ZF_Group"));
  tacticBox->setGeometry(136, 232, 257, 153);
  QStringList levels;
  for (const char* level : captions::kLevels) levels << Utf8(level);
  for (int k = 1; k <= kTacticLists; ++k) {
    const int column = (k - 1) % 3;
    const int row = (k - 1) / 3;
    auto* label = new QLabel(Utf8(captions::kTactics[k - 1]), tacticBox);
    label->setObjectName(QStringLiteral("Label%1").arg(k + 7));
    label->setGeometry(8 + 80 * column, 28 + 24 * row, 24, 12);
    auto* list = new DropDownList(kTacticItemHeight, tacticBox);
    list->setObjectName(QStringLiteral("zf_%1").arg(k));
    list->addItems(levels);
    list->setCurrentIndex(-1);
    list->setGeometry(40 + 80 * column, 24 + 24 * row, 41, 20);
    tactics_[k - 1] = list;
  }

  fullZf_ = FillButton("full_zf", client, {240, 392, 49, 23});
  On(fullZf_, &QPushButton::clicked, &TMainForm::full_zfClick);

  auto* abilityBox = new QGroupBox(QStringLiteral(" 能力 "), client);
  abilityBox->setObjectName(QStringLiteral("GroupBox2"));
  abilityBox->setGeometry(536, 32, 113, 121);
  for (std::size_t i = 0; i < abilities_.size(); ++i) {
    MakeLabel(kAbilityLabels[i], abilityBox);
    abilities_[i] = LimitedLineEdit::Characters(kAbilityCharacters, abilityBox);
    abilities_[i]->setObjectName(Utf8(kAbilityEdits[i].name));
    abilities_[i]->setGeometry(kAbilityEdits[i].geometry);
  }

  fullNl_ = FillButton("full_nl", client, {568, 160, 49, 23});
  On(fullNl_, &QPushButton::clicked, &TMainForm::full_nlClick);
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
  openDialog_->setNameFilters(kFilters);
  openDialog_->selectNameFilter(kFilters.first());
  openDialog_->installEventFilter(this);
  openDialog_->setDirectory(DialogStartFolder());
  openDialog_->selectFile(QStringLiteral("svd_sys.sav"));
  return *openDialog_;
}

void TMainForm::SetTabOrder() {
  std::vector<QWidget*> order(names_.begin(), names_.end());
  order.insert(order.end(), tactics_.begin(), tactics_.end());
  order.insert(order.end(), {fullZf_, fullJn_, fullNl_});
  order.insert(order.end(), abilities_.begin(), abilities_.end());
  order.push_back(grid_);
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void TMainForm::PlaceBars() {
  // Along the top and bottom edges, as wide as the window; nothing else moves.
  const int width = client_->width();
  toolBar_->setGeometry(0, 0, width, kToolBarHeight);
  statusBar_->setGeometry(0, client_->height() - kStatusBarHeight, width, kStatusBarHeight);
}

void TMainForm::ShowFilterDescriptions() {
  // The dialog folds runs of blanks in the descriptions it shows; ours keeps its two. Its
  // controls exist once it is shown.
  auto* shown = openDialog_->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  if (!shown) return;
  for (int i = 0; i < shown->count() && i < kFilters.size(); ++i) {
    shown->setItemText(i, kFilters[i]);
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

void TMainForm::FormCreate() {
  if (tableFolders_) {
    OpenCodeTables(*tableFolders_);
  } else {
    OpenCodeTables();
  }
}

void TMainForm::TellMissingTables() {
  const std::vector<std::string> missing = MissingCodeTables();
  if (missing.empty()) return;
  QStringList files;
  for (const std::string& name : missing) files << QString::fromStdString(name);
  display_.ShowNotice(
      EditorApplication::Title(),
      QStringLiteral("找不到码表文件：%1\n繁简转换无法进行：姓名将按原来的字节显示和保存。")
          .arg(files.join(QStringLiteral("、"))));
}

// Flows ---------------------------------------------------------------------------------------

void TMainForm::Load_ButtonClick() { state_->Load_ButtonClick(); }
void TMainForm::Save_ButtonClick() { state_->Save_ButtonClick(); }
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
    EditorApplication::Report(display_, EditorApplication::kUnknownError);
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
  const CharacterText text = CharacterText::Of(values);
  for (std::size_t i = 0; i < abilities_.size(); ++i) {
    abilities_[i]->SetProgramText(QString::fromStdString(text.abilities[i]));
  }
  for (std::size_t i = 0; i < names_.size(); ++i) {
    names_[i]->SetProgramText(QString::fromStdString(text.names[i]));
  }
  for (std::size_t k = 0; k < tactics_.size(); ++k) tactics_[k]->setCurrentIndex(text.tactics[k]);
  for (std::size_t k = 0; k < skills_.size(); ++k) skills_[k]->setAutoRaise(!text.skills[k]);
  // What the names were shown from: a name left alone is saved as it was read.
  shownValues_ = values;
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

UnsavedAnswer TMainForm::AskUnsaved(const std::string& characterName) {
  return question_->Ask(this, QString::fromStdString(characterName));
}

void TMainForm::SetUnsavedQuestion(UnsavedQuestion* question) {
  question_ = question != nullptr ? question : ownQuestion_.get();
}

void TMainForm::SetChangedMark(bool changed) {
  setWindowTitle(changed ? QStringLiteral("*") + Caption() : Caption());
}

// The list, the status line and the enabled states -------------------------------------------

void TMainForm::SetStatusText(const std::string& text) {
  statusBar_->showMessage(QString::fromStdString(text));
}

void TMainForm::SetStatusToolTip(const std::string& text) {
  statusBar_->setToolTip(QString::fromStdString(text));
}

void TMainForm::SetListRows(const std::vector<std::string>& gbkRows) {
  fillingList_ = true;
  grid_->clearContents();
  grid_->setRowCount(std::max<int>(1, static_cast<int>(gbkRows.size())));
  for (std::size_t r = 0; r < gbkRows.size(); ++r) {
    grid_->setItem(static_cast<int>(r), 0,
                   new QTableWidgetItem(QString::fromStdString(GbkText::ToUtf8(gbkRows[r]))));
  }
  grid_->setCurrentCell(0, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  grid_->scrollToTop();
  fillingList_ = false;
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
      break;
  }
  return nullptr;
}

void TMainForm::SetEnabled(Control control, bool enabled) {
  if (control == Control::MenuSave) {
    menuSave_->setEnabled(enabled);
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
