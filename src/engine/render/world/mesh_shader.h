#pragma once

#include <map>
#include <span>

#include "engine/render/gl.h"
#include "engine/render/world/material.h"
#include "engine/render/world/triangles.h"

namespace rilobix {

// Draws triangles with a material. Private to engine/render.
class MeshShader {
 public:
  // `bones` holds one matrix to world space for a rigid mesh, or one for each bone.
  void draw(const Triangles& triangles, const Material& material, std::span<const Mat4> bones,
            const Mat4& to_clip);

 private:
  const gl::Program& program(const Material& material, bool skinned);

  std::map<unsigned, gl::Program> programs_;
};

}  // namespace rilobix
