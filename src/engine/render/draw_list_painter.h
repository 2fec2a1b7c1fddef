#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/gl.h"

namespace rilobix {

// Sends draw lists to GL. It lives no longer than the context that it was made in.
class DrawListPainter {
 public:
  DrawListPainter();

  void paint(const DrawList& list, Vec2 screen_size);

 private:
  void prepare(const DrawList& list, const DrawList::Batch& batch, Vec2 screen_size);
  // Each combination has its own program: under software GL an unused branch costs as much as a used one.
  const gl::Program& program(bool textured, bool masked);

  gl::Geometry geometry_;
  std::array<std::optional<gl::Program>, 4> programs_;
  std::vector<unsigned> indices_;
};

}  // namespace rilobix
