#pragma once

#include <string_view>

#include "engine/base/state.h"
#include "engine/render/renderer.h"
#include "engine/render/world/flat_shapes.h"
#include "engine/render/world/mesh_shader.h"

namespace rilobix {

// What the engine's drawing keeps for one run of the app.
struct RenderState {
  static constexpr std::string_view kSubsystem = "render";

  Renderer renderer;
  // The cameras' one shader for the world.
  MeshShader mesh_shader;
  SharedShapes shared_shapes;
};

RenderState& render_state();

}  // namespace rilobix
