/*
 * Draws triangles through up to four GL programs, one for each mix of rigid or skinned and plain
 * or textured. `draw` picks the program, passes the matrices, tint and texture, sets depth,
 * blending and culling from the material, and then draws. Programs are compiled at first use and
 * kept in the object. The vertex shader does the lighting and multiplies colour by alpha, which
 * the blend function counts on.
 */
#include "engine/render/world/mesh_shader.h"

#include <fmt/core.h>

#include "engine/render/texture.h"
#include "engine/render/world/mesh.h"

namespace rilobix {
namespace {

// Light is worked out for each vertex: a software renderer pays dearly for every pixel.
constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 color;
layout(location = 4) in vec4 weights;
layout(location = 5) in vec4 joints;
uniform mat4 to_clip;
uniform mat4 bones[BONES];
uniform vec4 tint;
uniform float flip_v;
uniform bool lit;
out vec4 shade;
out vec2 texel;

const vec3 kSun = normalize(vec3(-0.35, 0.55, 0.75));
const vec3 kSunlight = vec3(0.48, 0.53, 0.44);
const vec3 kSkylight = vec3(0.56, 0.5, 0.58);

void main() {
#if BONES > 1
  ivec4 j = ivec4(joints);
  mat4 to_world = bones[j.x] * weights.x + bones[j.y] * weights.y;
  if (weights.z + weights.w > 0.0) to_world += bones[j.z] * weights.z + bones[j.w] * weights.w;
#else
  mat4 to_world = bones[0];
#endif
  gl_Position = to_clip * (to_world * vec4(position, 1.0));
  vec3 light = vec3(1.0);
  if (lit) {
    float facing = dot(normalize(mat3(to_world) * normal), kSun);
    light = kSkylight + kSunlight * clamp(facing * 0.65 + 0.45, 0.0, 1.0);
  }
  shade = vec4(pow(color.rgb * light, vec3(1.0 / 2.2)), color.a) * tint;
  shade.rgb *= shade.a;
#if TEXTURED
  texel = vec2(uv.x, mix(uv.y, 1.0 - uv.y, flip_v));
#endif
})";

constexpr std::string_view kFragmentShader = R"(
in vec4 shade;
out vec4 result;
#if TEXTURED
in vec2 texel;
uniform sampler2D picture;
void main() { result = shade * texture(picture, texel); }
#else
void main() { result = shade; }
#endif
)";

}  // namespace

const gl::Program& MeshShader::program(bool skinned, bool textured) {
  // Rigid and plain is 0; skinned adds 1 and textured adds 2.
  std::optional<gl::Program>& program = programs_[skinned + 2 * textured];
  if (program) return *program;
  std::optional<gl::Shader>& fragment = fragment_shaders_[textured];
  const std::string textured_define = fmt::format("#define TEXTURED {:d}", textured);
  if (!fragment) fragment.emplace(gl::Shader::Stage::kFragment, kFragmentShader, textured_define);
  // Both stages get the same TEXTURED, as `texel` must be declared in both or in neither. The
  // array of bones holds 128 matrices when skinned and 1 otherwise.
  const gl::Shader vertex(
      gl::Shader::Stage::kVertex, kVertexShader,
      fmt::format("#define BONES {}\n{}", skinned ? Mesh::kMaxBones : 1, textured_define));
  return program.emplace(vertex, *fragment);
}

void MeshShader::draw(const Triangles& triangles, const Material& material, std::span<const Mat4> bones,
                      const WorldView& view) {
  // A mesh with a single bone takes the rigid program, where its one matrix moves every vertex.
  const gl::Program& shaders = program(bones.size() > 1, material.main_texture != nullptr);
  shaders.use();
  shaders.set("lit", material.lit);
  shaders.set("to_clip", view.to_clip);
  shaders.set("bones", bones);
  shaders.set("tint", Vec4(material.color.r, material.color.g, material.color.b, material.color.a));
  if (material.main_texture) {
    material.main_texture->bind(0, material.tiled ? Texture::Use::kMaterial : Texture::Use::kInterface,
                                view.texture_halvings);
    shaders.set("flip_v", material.main_texture->bottom_up() ? 1.0f : 0.0f);
  }

  glEnable(GL_DEPTH_TEST);
  // Surfaces at equal depth pass, so of two that coincide the one drawn later shows.
  glDepthFunc(GL_LEQUAL);
  // The mask stays set after the draw, and GL applies it to clearing the depth buffer too.
  glDepthMask(!material.transparent());
  gl::set_enabled(GL_BLEND, material.transparent());
  // The source factor is one because the shader has multiplied by alpha already.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl::set_enabled(GL_CULL_FACE, !material.two_sided);
  // A mirroring matrix, such as a scale of -1 along x, reverses the winding, and culling would
  // otherwise drop the front faces. The first bone speaks for them all.
  glFrontFace(glm::determinant(bones.front()) < 0 ? GL_CW : GL_CCW);
  triangles.draw();
}

}  // namespace rilobix
