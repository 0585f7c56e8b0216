#include "OpenFileDialog.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>

#include "CharacterFileAccess.h"
#include "MainFormLayout.h"
#include "NativePath.h"

namespace san8 {

namespace {

using form::MainFormLayout;

QStringList FilterTexts() {
  QStringList texts;
  for (const form::FileFilter& filter : MainFormLayout::FileFilters()) {
    texts << QString::fromStdString(filter.Text());
  }
  return texts;
}

// Where the dialog starts the first time it shows: the Wine prefix's drive C, where the game is
// installed, else the home folder; never the working folder, which for a program started from a
// desktop menu means nothing to the player.
QString DialogStartFolder() {
  const std::filesystem::path drive = GameDriveFolder();
  if (!drive.empty()) return NativePath::ToQt(drive);
  return QDir::homePath();
}

}  // namespace

OpenFileDialog::OpenFileDialog(QWidget* window) : QObject(window), window_(window) {}

QFileDialog& OpenFileDialog::Dialog() {
  // Made on first use: building Qt's dialog costs more than the rest of the window's start-up,
  // and most runs find the game's file without it.
  if (dialog_ != nullptr) return *dialog_;
  dialog_ = new QFileDialog(window_);
  dialog_->setObjectName(QStringLiteral("OpenDialog"));
  dialog_->setOption(QFileDialog::DontUseNativeDialog, true);
  dialog_->setAcceptMode(QFileDialog::AcceptOpen);
  // A typed name that does not exist is handed on, and simply fails to open.
  dialog_->setFileMode(QFileDialog::AnyFile);
  const QStringList filters = FilterTexts();
  dialog_->setNameFilters(filters);
  dialog_->selectNameFilter(filters.first());
  dialog_->installEventFilter(this);
  dialog_->setDirectory(DialogStartFolder());
  dialog_->selectFile(QString::fromLatin1(MainFormLayout::kOfferedFile));
  return *dialog_;
}

void OpenFileDialog::ShowTexts() {
  if (dialog_ == nullptr) return;
  const QStringList filters = FilterTexts();
  dialog_->setNameFilters(filters);
  dialog_->selectNameFilter(filters.first());
}

bool OpenFileDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == dialog_ && event->type() == QEvent::Show) ShowFilterDescriptions();
  return QObject::eventFilter(watched, event);
}

void OpenFileDialog::ShowFilterDescriptions() {
  // The dialog folds runs of blanks in the descriptions it shows; ours keeps its two. Its
  // controls exist once it is shown.
  auto* shown = dialog_->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  if (!shown) return;
  const QStringList filters = FilterTexts();
  for (int i = 0; i < shown->count() && i < filters.size(); ++i) {
    shown->setItemText(i, filters[i]);
  }
}

std::optional<std::filesystem::path> OpenFileDialog::ChooseFile() {
  QFileDialog& dialog = Dialog();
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
