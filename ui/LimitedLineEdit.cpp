/*
 * Builds line edits whose length limit is judged by a validator: the factories differ in how a
 * text is measured and in what they add, a refusal with a reason or a folding of digits. After a
 * change the new text goes back to the validator as the base for the next edit, and text from the
 * program is written with the validator told so.
 */
#include "LimitedLineEdit.h"

#include <utility>

#include <QToolTip>

#include "FullWidthDigits.h"
#include "NameText.h"

namespace san8 {

LimitedLineEdit* LimitedLineEdit::NameBox(int limitBytes, QWidget* parent) {
  auto* box = new LimitedLineEdit(
      limitBytes,
      [](const QString& text) -> std::optional<int> {
        // No stored form means no length; the empty result is passed on for the validator to
        // judge.
        const std::optional<std::size_t> bytes = NameText::StoredBytes(text.toStdString());
        if (!bytes) return std::nullopt;
        return static_cast<int>(*bytes);
      },
      parent);
  box->validator_->SetRefusal(
      [](const QString& character) -> std::optional<QString> {
        if (auto reason = NameText::RefusalOf(character.toStdString())) {
          return QString::fromStdString(*reason);
        }
        return std::nullopt;
      },
      [box](const QString& reason) { box->ShowNotice(reason); });
  return box;
}

LimitedLineEdit* LimitedLineEdit::Characters(int limit, QWidget* parent) {
  return new LimitedLineEdit(
      limit,
      [](const QString& text) -> std::optional<int> {
        // Counts code points, so a character that takes two UTF-16 units still counts as one.
        return static_cast<int>(text.toUcs4().size());
      },
      parent);
}

LimitedLineEdit* LimitedLineEdit::NumberBox(int limit, QWidget* parent) {
  LimitedLineEdit* box = Characters(limit, parent);
  box->validator_->SetFold([](const QString& text) {
    return QString::fromStdString(FullWidthDigits::ToAscii(text.toStdString()));
  });
  return box;
}

LimitedLineEdit::LimitedLineEdit(int limit, EditLimitValidator::Measure measure, QWidget* parent)
    : QLineEdit(parent), validator_(new EditLimitValidator(limit, std::move(measure), this)) {
  setValidator(validator_);
  // The validator judges each edit against the text that stood before it.
  connect(this, &QLineEdit::textChanged, validator_, &EditLimitValidator::SetPrevious);
}

void LimitedLineEdit::SetProgramText(const QString& text) {
  validator_->SetProgramWriting(true);
  setText(text);
  validator_->SetProgramWriting(false);
  // textChanged is not sent when the text is the same as before, so the base is set here in any
  // case.
  validator_->SetPrevious(text);
}

void LimitedLineEdit::ShowNotice(const QString& reason) {
  // Beside the box and gone by itself: the player goes on typing, nothing waits for a click.
  QToolTip::showText(mapToGlobal(QPoint(0, height())), reason, this, QRect(), kNoticeMilliseconds);
}

}  // namespace san8
