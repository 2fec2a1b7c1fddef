#pragma once

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

#include "engine/scene/object.h"

namespace rilobix {

// Stretches and turns a rectangle, keeping its thickness, so that it joins two anchored positions.
inline void lay_segment(Object& line, Vec2 from, Vec2 to) {
  line.rect().set_pivot({0, 0.5f});
  line.rect().set_anchored_position(from);
  line.rect().set_size({glm::distance(from, to), line.rect().size().y});
  line.set_local_rotation(from_euler({0, 0, glm::degrees(std::atan2(to.y - from.y, to.x - from.x))}));
}

}  // namespace rilobix
