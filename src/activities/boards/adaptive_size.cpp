/*
 * Recomputes the width from the parent's current one on each late frame.
 */
#include "activities/boards/adaptive_size.h"

#include "engine/scene/type.h"

namespace rilobix {

void AdaptiveSizeController::describe(Type<AdaptiveSizeController>& type) {
  type.field("ratio", &AdaptiveSizeController::ratio).field("padding", &AdaptiveSizeController::padding);
}

void AdaptiveSizeController::on_late_frame() {
  RectTransform& rect = object().rect();
  // Parent 400, ratio 0.5 and padding (10, 20) give 170. The height is kept, and a parent is
  // required.
  rect.set_size({object().parent()->rect().size().x * ratio - padding.x - padding.y, rect.size().y});
}

}  // namespace rilobix
