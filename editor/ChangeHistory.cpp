/*
 * Keeps the steps in one list with a position in it: those before done_ are in the file, those
 * from it on have been undone. The caller asks for the next step, writes its bytes, and only then
 * calls Undone or Redone, which move the position and touch no file.
 */
#include "ChangeHistory.h"

#include <utility>

#include "Captions.h"
#include "NameText.h"
#include "Texts.h"

namespace san8 {

std::string ChangeHistory::Step::Text() const {
  switch (kind) {
    case Kind::Save:
      return Tr(TextId::SaveStep, {NameText::Show(big5Name)});
    case Kind::Paste:
      if (writes.size() == 1) return Tr(TextId::PasteOntoStep, {NameText::Show(big5Name)});
      return Tr(TextId::PasteStep, {std::to_string(writes.size())});
    case Kind::Cell:
      return Tr(TextId::CellStep,
                {NameText::Show(big5Name),
                 captions::Shown(captions::kAbilitiesFirst, static_cast<std::size_t>(field))});
    case Kind::Batch:
      return Tr(TextId::BatchStep, {std::to_string(writes.size())});
    case Kind::Restore:
      return std::string(Tr(TextId::RestoreStep));
    case Kind::RestoreSome:
      if (writes.size() == 1) return Tr(TextId::RestoreOneStep, {NameText::Show(big5Name)});
      return Tr(TextId::RestoreSomeStep, {std::to_string(writes.size())});
    case Kind::Bring:
      if (writes.size() == 1) return Tr(TextId::BringOneStep, {NameText::Show(big5Name)});
      return Tr(TextId::BringStep, {std::to_string(writes.size())});
  }
  return {};
}

void ChangeHistory::Add(Step step) {
  // Drops the undone steps: with five steps and two undone, done_ is 3, so adding one leaves four.
  steps_.resize(done_);
  steps_.push_back(std::move(step));
  done_ = steps_.size();
}

// The pointer leads into steps_, so it must not be used after Add or Clear.
const ChangeHistory::Step* ChangeHistory::NextUndo() const {
  return done_ > 0 ? &steps_[done_ - 1] : nullptr;
}

const ChangeHistory::Step* ChangeHistory::NextRedo() const {
  return done_ < steps_.size() ? &steps_[done_] : nullptr;
}

void ChangeHistory::Undone() {
  if (done_ > 0) --done_;
}

void ChangeHistory::Redone() {
  if (done_ < steps_.size()) ++done_;
}

void ChangeHistory::Clear() {
  steps_.clear();
  done_ = 0;
}

}  // namespace san8
