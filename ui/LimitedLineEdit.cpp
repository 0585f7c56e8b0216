#include "LimitedLineEdit.h"

#include <utility>

#include "GbkCodec.h"

namespace san8 {

LimitedLineEdit* LimitedLineEdit::GbkBytes(int limit, QWidget* parent) {
  return new LimitedLineEdit(limit, &GbkCodec::ByteCount, parent);
}

LimitedLineEdit* LimitedLineEdit::Characters(int limit, QWidget* parent) {
  return new LimitedLineEdit(
      limit,
      [](const QString& text) -> std::optional<int> {
        return static_cast<int>(text.toUcs4().size());
      },
      parent);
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
  validator_->SetPrevious(text);
}

}  // namespace san8
