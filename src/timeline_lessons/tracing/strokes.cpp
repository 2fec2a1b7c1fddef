/*
 * Decides which stroke of a letter a drawn run of points completes. The run must equal a part's
 * order exactly, direction included: 1, 2, 3 doesn't match 3, 2, 1. Among equal candidates the
 * earlier one in the list wins, and a part that has succeeded is not matched again.
 */
#include "timeline_lessons/tracing/strokes.h"

#include <algorithm>

#include "engine/scene/type.h"

namespace rilobix {

void TracingPart::describe(Type<TracingPart>& type) {
  type.field("order", &TracingPart::order).field("priority", &TracingPart::priority);
}

void TracingPoint::describe(Type<TracingPoint>& type) {
  type.field("index", &TracingPoint::index).field("single_touch", &TracingPoint::single_touch);
}

bool PreviousLettersPartsSucceeded(const TracingPart& part, std::span<const Ref<TracingPart>> parts) {
  // A stroke of priority 3 waits for an undone one of priority 2, but not for another of priority
  // 3. Priority 1 never waits.
  return part.priority == 1 || std::ranges::none_of(parts, [&](const Ref<TracingPart>& other) {
           return other->priority < part.priority && !other->succeded && other->order.size() != 1;
         });
}

Ref<TracingPart> stroke_matching(const std::vector<int>& points, std::span<const Ref<TracingPart>> parts) {
  for (const Ref<TracingPart>& part : parts) {
    if (!part->succeded && part->order == points && PreviousLettersPartsSucceeded(*part, parts)) return part;
  }
  return nullptr;
}

}  // namespace rilobix
