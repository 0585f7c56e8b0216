#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <QFileDialog>
#include <QMimeData>
#include <QTimer>

#include "AnsweringQuestion.h"
#include "CharacterRecord.h"
#include "CharacterValues.h"
#include "RecordingDisplay.h"
#include "SampleCharacter.h"
#include "SaveFileMaker.h"
#include "ScopedEnv.h"
#include "TAbout_Form.h"
#include "TMainForm.h"
#include "WinePrefixFolder.h"

namespace san8::test {

// Runs `act` on the file-open dialog of `form` when it shows during `action`; returns whether
// it showed.
bool WithOpenDialog(QWidget& form, const std::function<void()>& action,
                    const std::function<void(QFileDialog&)>& act);

// The real main window, shown offscreen, over a small svd_sys.sav (slots 3, 7 and 9 occupied)
// that the open button finds at c:\sango8 in a Wine prefix of the test's own (and a home folder
// of its own, without launchers), and over code tables made for the fixture's names.
class MainFormFixture : public ::testing::Test {
 protected:
  // 于禁 (slot 3), 張飛 (slot 7), 夏侯惇 (slot 9), in this order on the list.
  static const std::vector<SampleCharacter>& Characters();

  MainFormFixture();
  ~MainFormFixture() override;

  template <class T = QWidget>
  T* Find(const QString& name) const {
    T* found = form_->findChild<T*>(name);
    if (!found) ADD_FAILURE() << "no control named " << name.toStdString();
    return found;
  }

  // A mouse click in the middle of the named control, as the user makes it.
  void Click(const QString& name);
  void ClickRow(int row);
  void Trigger(const QString& actionName);
  // Selects the box's whole text, deletes it and types `text`, key by key.
  void TypeInto(const QString& name, const QString& text);
  // The open button with the fixture file in place; the dialog must not show.
  void OpenFixture();
  // Drags `data` over `over` and drops it there. Like the window system, it delivers the
  // events to the nearest widget that takes drops, `over` or one of its parents; gives whether
  // the drop was taken.
  static bool DragAndDrop(QWidget* over, QMimeData& data);
  // WithOpenDialog on the fixture's window.
  bool WithDialog(const std::function<void()>& action,
                  const std::function<void(QFileDialog&)>& act);

  QString Status() const;
  // The list's rows as shown.
  QStringList Rows() const;
  QString Text(const QString& name) const;
  bool Enabled(const QString& name) const;
  std::vector<std::uint8_t> FileBytes() const;
  CharacterValues ValuesOnDisk(std::int32_t slot) const;

  WinePrefixFolder wineFolder_;
  std::filesystem::path root_;
  std::filesystem::path prefix_;
  std::filesystem::path file_;
  std::filesystem::path tables_;
  std::vector<std::uint8_t> original_;
  std::unique_ptr<ScopedEnv> wine_;
  std::unique_ptr<ScopedEnv> home_;
  RecordingDisplay display_;
  // Answers in place of the box that asks about unsaved changes.
  AnsweringQuestion question_{display_};
  std::unique_ptr<TMainForm> form_;
  std::unique_ptr<TAbout_Form> about_;
};

}  // namespace san8::test
