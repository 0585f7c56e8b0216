#pragma once

#include <ctime>
#include <functional>
#include <utility>

#include "Clock.h"

namespace san8::test {

// A clock that stands still until told to advance (or to go back). Stands alone and needs only the
// editor's headers, which every folder that uses it links.
class FakeClock : public Clock {
 public:
  // Starts at 2026-12-15 08:15:30.
  FakeClock() {
    now_.tm_year = 2026 - 1900;
    now_.tm_mon = 11;
    now_.tm_mday = 15;
    now_.tm_hour = 8;
    now_.tm_min = 15;
    now_.tm_sec = 30;
  }

  std::tm LocalNow() const override {
    // Handed over first: the step may set a new one.
    if (auto step = std::exchange(onNextRead_, nullptr)) step();
    return now_;
  }

  // Runs `step` when the time is next read, once: a way into the middle of a save (it reads the
  // time to name its backup) without waiting for the right moment.
  void OnNextRead(std::function<void()> step) { onNextRead_ = std::move(step); }

  // Sets the date and time the clock shows: also one no real clock gives, past the year 9999.
  void Set(int year, int month, int day, int hour, int minute, int second) {
    now_.tm_year = year - 1900;
    now_.tm_mon = month - 1;
    now_.tm_mday = day;
    now_.tm_hour = hour;
    now_.tm_min = minute;
    now_.tm_sec = second;
  }

  // Moves on by whole seconds, back when negative, carrying into minutes, hours and days as a
  // calendar does.
  void Advance(int seconds) {
    now_.tm_sec += seconds;
    std::tm copy = now_;
    copy.tm_isdst = -1;
    std::mktime(&copy);
    now_ = copy;
  }

 private:
  std::tm now_{};
  mutable std::function<void()> onNextRead_;
};

}  // namespace san8::test
