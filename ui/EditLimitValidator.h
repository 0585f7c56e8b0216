#pragma once

#include <functional>
#include <optional>
#include <utility>

#include <QString>
#include <QValidator>

namespace san8 {

// Keeps what the user types or pastes within a box's maximum length. The measure gives a
// text's length in the box's unit, or nothing for a text the box refuses outright (a character
// the file's encoding cannot hold). Of what comes in, as much is kept as fits, so a paste is
// cut as the platform's edit boxes cut it. A text the program put in may be longer than the
// limit: the user can shorten it but not lengthen it.
class EditLimitValidator : public QValidator {
  Q_OBJECT
 public:
  using Measure = std::function<std::optional<int>(const QString&)>;
  // Why one character is refused, for the player; nothing when it is not.
  using Refusal = std::function<std::optional<QString>(const QString& character)>;
  // Told why, when an edit lost a character the box refuses.
  using Notice = std::function<void(const QString& reason)>;
  // What a typed or pasted text stands for in this box (full-width digits in a number box).
  using Fold = std::function<QString(const QString&)>;

  EditLimitValidator(int limit, Measure measure, QObject* parent = nullptr);

  State validate(QString& input, int& pos) const override;

  // The text that stood in the box before the edit under validation.
  void SetPrevious(const QString& text);
  // While on, every text passes: it is the program's, not the user's.
  void SetProgramWriting(bool on) { programWriting_ = on; }
  void SetRefusal(Refusal refusal, Notice notice);
  void SetFold(Fold fold) { fold_ = std::move(fold); }

 private:
  bool Fits(const QString& text) const;

  int limit_;
  Measure measure_;
  Refusal refusal_;
  Notice notice_;
  Fold fold_;
  QString previous_;
  bool programWriting_ = false;
};

}  // namespace san8
