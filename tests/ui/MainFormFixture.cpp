/*
 * Builds a private Wine prefix, home folder and code tables on disk, points the environment at
 * them, then shows the main window over them. Tests drive the window as a user would, with clicks
 * and keys sent to controls found by object name, and read back either what is shown or the save
 * file's bytes. The constructor's order matters: files and environment come first, so the window
 * sees them whenever it looks. The open dialog is handled by a timer that watches for it while an
 * action runs.
 */
#include "MainFormFixture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

#include "BinaryFile.h"
#include "CodeTableBuilder.h"
#include "Keyboard.h"
#include "RecordBytes.h"
#include "RecordCodec.h"

namespace san8::test {

const std::vector<SampleCharacter>& MainFormFixture::Characters() {
  // Slots ascend, so the list shows the characters in this order. 張飛's first ability, 98, is what
  // Edit_wuli shows for him. The last row of each is 15 tactic levels, here from 0 to 6.
  static const std::vector<SampleCharacter> characters = {
      {3,
       "于",
       "禁",
       "文則",
       {78, 67, 53, 64},
       {1, 16},
       {3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}},
      {7,
       "張",
       "飛",
       "翼德",
       {98, 30, 22, 45},
       {1, 16, 17},
       {6, 6, 3, 0, 5, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {9,
       "夏侯",
       "惇",
       "元讓",
       {90, 58, 70, -56},
       {1, 5, 17, 21},
       {5, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
  };
  return characters;
}

MainFormFixture::MainFormFixture() {
  root_ = wineFolder_.folder().path();
  prefix_ = wineFolder_.path();
  original_ = SaveFileMaker::Of(Characters(), 8);
  file_ = wineFolder_.Write("drive_c/sango8/svd_sys.sav", original_);
  wine_ = std::make_unique<ScopedEnv>("WINEPREFIX", prefix_.string());
  // A home of the test's own: no launcher's prefix of the machine's user takes part.
  std::filesystem::create_directory(root_ / "home");
  home_ = std::make_unique<ScopedEnv>("HOME", (root_ / "home").string());

  tables_ = root_ / "tables";
  std::filesystem::create_directory(tables_);
  // A sample name needs a pair for each of its characters. 關 and 羽 occur in none of the sample
  // names.
  CodeTableBuilder()
      .Pair("于", "于")
      .Pair("禁", "禁")
      .Pair("文", "文")
      .Pair("則", "则")
      .Pair("張", "张")
      .Pair("飛", "飞")
      .Pair("翼", "翼")
      .Pair("德", "德")
      .Pair("夏", "夏")
      .Pair("侯", "侯")
      .Pair("惇", "惇")
      .Pair("元", "元")
      .Pair("讓", "让")
      .Pair("關", "关")
      .Pair("羽", "羽")
      // One simplified character, several traditional ones: 于 comes back as 於.
      .Back("于", "於")
      .Write(tables_);

  form_ = std::make_unique<TMainForm>(display_, std::vector<std::filesystem::path>{tables_},
                                      nullptr, &question_);
  about_ = std::make_unique<TAbout_Form>();
  form_->SetAboutForm(about_.get());
  form_->show();
  // Clicks and focus need a window that is really on the screen, so construction waits for it and
  // then lets pending events run.
  EXPECT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  QCoreApplication::processEvents();
}

MainFormFixture::~MainFormFixture() {
  // The windows go first, while the display, the question, the environment and the folders they
  // were built on still exist.
  about_.reset();
  form_.reset();
}

void MainFormFixture::Click(const QString& name) {
  QWidget* widget = Find(name);
  if (!widget) return;
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void MainFormFixture::ClickRow(int row) {
  auto* grid = Find<QTableWidget>(QStringLiteral("StringGrid"));
  // visualRect counts from the viewport's corner, so the click goes to the viewport and not to the
  // table. The row must be in view, as nothing scrolls to it.
  const QRect cell = grid->visualRect(grid->model()->index(row, 0));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

void MainFormFixture::Trigger(const QString& actionName) {
  if (auto* action = Find<QAction>(actionName)) action->trigger();
}

void MainFormFixture::TypeInto(const QString& name, const QString& text) {
  auto* box = Find<QLineEdit>(name);
  if (!box) return;
  // End, then Shift+Home, selects whatever the box holds. With an empty `text` the box is left
  // empty.
  QTest::keyClick(box, Qt::Key_End);
  QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
  QTest::keyClick(box, Qt::Key_Delete);
  Keyboard::Type(box, text);
}

bool WithOpenDialog(QWidget& form, const std::function<void()>& action,
                    const std::function<void(QFileDialog&)>& act) {
  // The window makes its dialog when it first needs it, so look for it while waiting.
  bool shown = false;
  // The timer fires only while `action` runs an event loop, as a modal dialog does. If none runs,
  // the result is false.
  QTimer watch;
  watch.setInterval(5);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* dialog = form.findChild<QFileDialog*>(QStringLiteral("OpenDialog"));
    if (dialog == nullptr || !dialog->isVisible()) return;
    // Stopped before `act`, which may run events itself, so that `act` is called once at most.
    watch.stop();
    shown = true;
    act(*dialog);
  });
  watch.start();
  action();
  watch.stop();
  return shown;
}

bool MainFormFixture::DragAndDrop(QWidget* over, QMimeData& data) {
  QWidget* target = over;
  while (target != nullptr && !target->acceptDrops()) target = target->parentWidget();
  if (target == nullptr) return false;
  // The point is the middle of `over`, expressed in the coordinates of the widget that gets the
  // events. When `over` takes drops itself, the two mappings cancel out.
  const QPoint at = over->mapTo(target->window(), over->rect().center());
  const QPoint inTarget = target->mapFrom(target->window(), at);
  QDragEnterEvent enter(inTarget, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  // A refused enter ends the drag: no drop is sent, just as a window system would do.
  if (!enter.isAccepted()) return false;
  QDropEvent drop(inTarget, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &drop);
  return drop.isAccepted();
}

bool MainFormFixture::WithDialog(const std::function<void()>& action,
                                 const std::function<void(QFileDialog&)>& act) {
  return WithOpenDialog(*form_, action, act);
}

void MainFormFixture::OpenFixture() {
  // Rejecting a dialog that does show lets the click return, so the test fails instead of hanging.
  const bool shown = WithDialog([this] { Click(QStringLiteral("Load_Button")); },
                                [](QFileDialog& dialog) { dialog.reject(); });
  EXPECT_FALSE(shown) << "the file-open dialog showed although c:\\sango8\\svd_sys.sav exists";
}

QString MainFormFixture::Status() const {
  return Find<QStatusBar>(QStringLiteral("StatusBar"))->currentMessage();
}

QStringList MainFormFixture::Rows() const {
  auto* grid = Find<QTableWidget>(QStringLiteral("StringGrid"));
  QStringList rows;
  for (int r = 0; r < grid->rowCount(); ++r) {
    // A cell without an item counts as an empty row, which keeps indexes equal to row numbers.
    rows << (grid->item(r, 0) ? grid->item(r, 0)->text() : QString());
  }
  return rows;
}

QString MainFormFixture::Text(const QString& name) const { return Find<QLineEdit>(name)->text(); }

bool MainFormFixture::Enabled(const QString& name) const {
  // Menu items are tried without Find(), which would record a failure for a name that belongs to a
  // widget.
  if (auto* action = form_->findChild<QAction*>(name)) return action->isEnabled();
  return Find(name)->isEnabled();
}

std::vector<std::uint8_t> MainFormFixture::FileBytes() const { return BinaryFile::Read(file_); }

CharacterValues MainFormFixture::ValuesOnDisk(std::int32_t slot) const {
  std::optional<CharacterValues> values = DecodeRecord(SlotRecord(FileBytes(), slot));
  EXPECT_TRUE(values.has_value()) << "slot " << slot << " is empty on disk";
  // Blank values after the recorded failure let the test run on.
  return values.value_or(CharacterValues{});
}

}  // namespace san8::test
