/*
 * Turns each colour into a linear-light luminance and compares two of them as a ratio, on which
 * both yes-or-no questions rest.
 */
#include "Contrast.h"

#include <algorithm>
#include <cmath>

namespace san8::form {

namespace {

double Linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const Colour& colour) {
  return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) + 0.0722 * Linear(colour.blue);
}

}  // namespace

double Contrast::Ratio(const Colour& one, const Colour& other) {
  // The added 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21,
  // equal colours give 1.
  const double a = Luminance(one) + 0.05;
  const double b = Luminance(other) + 0.05;
  return std::max(a, b) / std::min(a, b);
}

bool Contrast::Reads(const Colour& colour, const Colour& background) {
  return Ratio(colour, background) >= kEnough;
}

bool Contrast::Dark(const Colour& background) {
  // Nearer black than white.
  return Ratio(background, Colour{0, 0, 0}) < Ratio(background, Colour{255, 255, 255});
}

}  // namespace san8::form
