#pragma once

#include <QLineEdit>

#include "EditLimitValidator.h"

namespace san8 {

// An edit box with a maximum length that binds the user only: text the program puts in stands
// whole, however long. (QLineEdit::maxLength would cut it, e.g. "-128" in a three-character box.)
class LimitedLineEdit : public QLineEdit {
  Q_OBJECT
 public:
  // A name box: counts GBK bytes and refuses, with a tool tip that says why, a character the
  // game's file cannot hold (no GBK code, or no Big5 form).
  static LimitedLineEdit* NameBox(int limitBytes, QWidget* parent);
  // Counts characters.
  static LimitedLineEdit* Characters(int limit, QWidget* parent);
  // An ability box: counts characters, and takes full-width digits and signs as ASCII.
  static LimitedLineEdit* NumberBox(int limit, QWidget* parent);

  LimitedLineEdit(int limit, EditLimitValidator::Measure measure, QWidget* parent);

  // Puts a text in as the program, past the limit if need be.
  void SetProgramText(const QString& text);

  // How long the tool tip that tells why a character was refused stays.
  static constexpr int kNoticeMilliseconds = 6000;

 private:
  void ShowNotice(const QString& reason);

  EditLimitValidator* validator_;
};

}  // namespace san8
