/*
 * Shows one modal question and maps the pressed button to an answer.
 */
#include "ReadOnlyQuestionBox.h"

#include "ButtonQuestion.h"
#include "OpenTexts.h"

namespace san8 {

ReadOnlyAnswer ReadOnlyQuestionBox::Ask(QWidget* parent, const std::filesystem::path& file) {
  // Changing the file's attribute takes a deliberate click; Enter alone does not.
  switch (ButtonQuestion::Ask(parent, QMessageBox::Question,
                              QString::fromStdString(OpenTexts::ReadOnlyQuestion(file)),
                              kObjectName,
                              {{TextId::OpenMakeWritable, "MakeWritable", QMessageBox::AcceptRole},
                               {TextId::OpenReadOnly, "ReadOnly", QMessageBox::ActionRole},
                               {TextId::Cancel, "Cancel", QMessageBox::RejectRole}},
                              2, 2)) {
    // The index follows the button list: 0 is MakeWritable, 1 is ReadOnly. The trailing 2, 2 make
    // 取消 both the default and the Esc button, so either key ends in the default branch.
    case 0:
      return ReadOnlyAnswer::MakeWritable;
    case 1:
      return ReadOnlyAnswer::ReadOnly;
    default:
      return ReadOnlyAnswer::Cancel;
  }
}

}  // namespace san8
