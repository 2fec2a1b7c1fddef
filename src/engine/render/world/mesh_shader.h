#pragma once

#include <array>
#include <optional>
#include <span>

#include "engine/render/gl.h"
#include "engine/render/world/material.h"
#include "engine/render/world/triangles.h"
#include "engine/render/world/world_picture.h"

namespace rilobix {

// Draws triangles with a material. Private to engine/render.
class MeshShader {
 public:
  // `bones` holds one matrix to world space for a rigid mesh, or one for each bone.
  void draw(const Triangles& triangles, const Material& material, std::span<const Mat4> bones,
            const WorldView& view);

 private:
  // Lighting is a uniform rather than a program of its own: under software GL each program costs a compile
  // of its own at its first draw, and the light is worked out per vertex, where a branch is cheap.
  const gl::Program& program(bool skinned, bool textured);

  std::array<std::optional<gl::Program>, 4> programs_;
  // Each serves the programs that share its TEXTURED.
  std::array<std::optional<gl::Shader>, 2> fragment_shaders_;
};

}  // namespace rilobix
