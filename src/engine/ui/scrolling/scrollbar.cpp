/*
 * Converts between a scroll value and the stretch of track under the handle. Only slide_to()
 * raises moved; show() stays silent.
 */
#include "engine/ui/scrolling/scrollbar.h"

#include <algorithm>

#include "engine/scene/type.h"

namespace rilobix {

void Scrollbar::describe(Type<Scrollbar>& type) {
  type.base<TrackControl>().field("moved", &Scrollbar::moved);
}

void Scrollbar::show(float value, float share) {
  constexpr float kSmallestShare = 0.12f;
  value_ = std::clamp(value, 0.f, 1.f);
  share_ = std::clamp(share, kSmallestShare, 1.f);
  const float start = value_ * (1 - share_);
  span(handle, start, start + share_);
  if (handle) handle->set_active(share_ < 1);
}

void Scrollbar::slide_to(float fraction) {
  if (share_ >= 1) return;
  // Centres the handle on the finger: share 0.2 at fraction 0.3 gives 0.2 / 0.8 = 0.25.
  show((fraction - share_ / 2) / (1 - share_), share_);
  moved.raise(value_);
}

}  // namespace rilobix
