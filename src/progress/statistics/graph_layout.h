#pragma once

#include <string>

namespace rilobix {

// The geometry of a graph, in the units of its drawing area.
struct graphInfo {
  static constexpr float kUpperPadding = 0.05f;
  static constexpr float kMaxScore = 100;

  float minElementWidth = 0;
  float maxElementWidth = 0;
  float X_startOffset = 0;
  float X_endOffset = 0;
  float Y_startOffset = 0;
  int nbreOf_Y_Separators = 10;
  float elementWidth = 0;  // of one slot

  // Sets elementWidth, and gives how many of `count` elements are shown at a time.
  int getNbreOfElementsToDisplay(float area_width, int count);
  float slot_middle(int slot) const;
  // A score above the maximum stays inside the area.
  float height_of(float score, float area_height) const;
  // Moves to the next larger (+1) or smaller (-1) of 2, 4, 5, 10, 20 and 25 divisions.
  void change_divisions(int step);
};

// "01:02:05"; the hours go on past a day.
std::string format_duration(float seconds);
// With one decimal unless it is a whole number.
std::string format_axis_value(float value);

}  // namespace rilobix
