#include "ChangeHistory.h"

#include <utility>

namespace san8 {

void ChangeHistory::Add(Step step) {
  steps_.resize(done_);
  steps_.push_back(std::move(step));
  done_ = steps_.size();
}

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
