#pragma once

#include <span>
#include <vector>

#include "engine/scene/component.h"

namespace rilobix {

// One stroke of the letter on its object.
class TracingPart : public Component {
 public:
  std::vector<int> order;  // the indexes of its tracing points
  int priority = 1;        // lower ones come first
  bool succeded = false;

  static void describe(Type<TracingPart>& type);
};

// A spot of a letter that a stroke passes over, on an object with a collider and the tag "TracingPoint".
class TracingPoint : public Component {
 public:
  int index = 0;              // from 1
  bool single_touch = false;  // tapped, like the dot of an i

  static void describe(Type<TracingPoint>& type);
};

// Whether `part` may be drawn now. A dot never holds back another stroke.
bool PreviousLettersPartsSucceeded(const TracingPart& part, std::span<const Ref<TracingPart>> parts);

// The first stroke that is still to do, may be drawn now and runs over exactly these points.
Ref<TracingPart> stroke_matching(const std::vector<int>& points, std::span<const Ref<TracingPart>> parts);

}  // namespace rilobix
