/*
 * Computes slot widths, bar heights and axis divisions for a graph and formats its durations and
 * axis values, without touching a scene object.
 */
#include "progress/statistics/graph_layout.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace rilobix {

// With 700 usable units and widths from 60 to 150, 20 elements would get 35 each, so they take 60
// and 11 fit; 2 elements are held at 150 and both fit. When nothing can be shown, elementWidth
// keeps its old value.
int graphInfo::getNbreOfElementsToDisplay(float area_width, int count) {
  const float usable = area_width - (X_startOffset + X_endOffset);
  if (count <= 0 || usable <= 0) return 0;
  const float even_share = usable / static_cast<float>(count);
  elementWidth = std::min(std::max(even_share, minElementWidth), maxElementWidth);
  // Dividing by the even share again could round down and lose the last element.
  return elementWidth <= even_share ? count : static_cast<int>(usable / elementWidth);
}

float graphInfo::slot_middle(int slot) const {
  return X_startOffset + elementWidth * (static_cast<float>(slot) + 0.5f);
}

// In an area 400 high a score of 100 reaches 380, and 200 is cut to 400. Zero and negative scores
// lie on the offset.
float graphInfo::height_of(float score, float area_height) const {
  const float height = score / kMaxScore * area_height * (1 - kUpperPadding);
  return Y_startOffset + (height > 0 ? std::min(height, area_height) : 0);
}

void graphInfo::change_divisions(int step) {
  constexpr std::array kAllowed = {2, 4, 5, 10, 20, 25};
  const auto found = std::ranges::find(kAllowed, nbreOf_Y_Separators);
  // A count outside the list gets place -1, so either step leads to 2. At the ends the count stays
  // as it is.
  const auto place = found == kAllowed.end() ? -1 : found - kAllowed.begin();
  nbreOf_Y_Separators = kAllowed[std::clamp<std::ptrdiff_t>(place + step, 0, std::ssize(kAllowed) - 1)];
}

std::string format_duration(float seconds) {
  constexpr float kLongest = 1e12f;
  // Rounding to milliseconds first lets 59.9999 count as 60 seconds, while 59.5 still shows 59.
  // The cap keeps the product within range for llround, and negative input gives 0.
  const long long whole = seconds > 0 ? std::llround(std::min(seconds, kLongest) * 1000.0) / 1000 : 0;
  return fmt::format("{:02}:{:02}:{:02}", whole / 3600, whole / 60 % 60, whole % 60);
}

std::string format_axis_value(float value) {
  const std::string text = fmt::format("{:.1f}", value);
  return text.ends_with(".0") ? text.substr(0, text.size() - 2) : text;
}

}  // namespace rilobix
