#pragma once

#include <QLineEdit>

#include "EditLimitValidator.h"

namespace san8 {

// An edit box with a maximum length that binds the user only: text the program puts in stands
// whole, however long. (QLineEdit::maxLength would cut it, e.g. "-128" in a three-character box.)
class LimitedLineEdit : public QLineEdit {
  Q_OBJECT
 public:
  // Counts GBK bytes and refuses characters GBK cannot encode: the name boxes.
  static LimitedLineEdit* GbkBytes(int limit, QWidget* parent);
  // Counts characters: the ability boxes.
  static LimitedLineEdit* Characters(int limit, QWidget* parent);

  LimitedLineEdit(int limit, EditLimitValidator::Measure measure, QWidget* parent);

  // Puts a text in as the program, past the limit if need be.
  void SetProgramText(const QString& text);

 private:
  EditLimitValidator* validator_;
};

}  // namespace san8
