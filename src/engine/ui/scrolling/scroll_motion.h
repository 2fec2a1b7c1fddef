#pragma once

namespace rilobix {

// What happens at the ends of a scroll view's content.
enum class ScrollEnds { elastic, clamped, unrestricted };

// The positions that the content may rest at along one axis.
struct ScrollRange {
  float low = 0;
  float high = 0;
};

struct ScrollMotion {
  float position = 0;
  float velocity = 0;  // units per second
};

// Where the content goes when a finger pulls it to `wanted`. Elastic ends give less and less, and never as
// much as `view_length`.
float pulled_position(float wanted, ScrollRange range, ScrollEnds ends, float view_length);

// The motion `seconds` later with no finger on it. `deceleration` is the part of its speed that the content
// keeps after one second.
ScrollMotion coast(ScrollMotion motion, ScrollRange range, ScrollEnds ends, float deceleration,
                   float seconds);

// Closes in on `target`, fast at first, and lands on it exactly.
float glide(float position, float target, float seconds);

}  // namespace rilobix
