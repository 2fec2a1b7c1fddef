/*
 * Draws a list with one GL draw per batch, into whatever framebuffer and viewport are bound.
 * `paint` uploads the vertices and the joined indices of all batches once, then walks the batches
 * in order, while `prepare` sets the program, textures, blending and scissor for each. With the
 * depth test off, that order alone decides what covers what.
 */
#include "engine/render/draw_list_painter.h"

#include <string>

namespace rilobix {
namespace {

// Maps pixels to clip space: x = 200 on a screen 800 wide becomes -0.5. Colour and highlight can
// be flat because all corners of one `add` share them.
constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 corner_uv;
layout(location = 2) in vec4 corner_color;
layout(location = 3) in float corner_highlight;
uniform vec2 screen_size;
out vec2 uv;
flat out vec4 color;
flat out float highlight;
#ifdef MASKED
uniform mat4 mask_from_screen;
out vec2 in_mask;
#endif

void main() {
  uv = corner_uv;
  color = corner_color;
  highlight = corner_highlight;
#ifdef MASKED
  in_mask = (mask_from_screen * vec4(position, 0, 1)).xy;
#endif
  gl_Position = vec4(position / screen_size * 2.0 - 1.0, 0, 1);
})";

constexpr std::string_view kFragmentShader = R"(
in vec2 uv;
flat in vec4 color;
flat in float highlight;
uniform sampler2D picture;
out vec4 result;

// Keeps to the sharper mipmap until a picture is shown at less than half its size.
const float kSharpen = -0.55;

#ifdef MASKED
in vec2 in_mask;
uniform sampler2D mask;
uniform vec4 slices_in_rect;
uniform vec4 slices_in_texture;

// How far `in_mask` has come from `from` to `to`, from 0 to 1.
vec2 progress(vec2 from, vec2 to) { return clamp((in_mask - from) / max(to - from, 1e-6), 0.0, 1.0); }

float coverage() {
  vec2 at = progress(vec2(0), slices_in_rect.xy) * slices_in_texture.xy +
            progress(slices_in_rect.xy, slices_in_rect.zw) * (slices_in_texture.zw - slices_in_texture.xy) +
            progress(slices_in_rect.zw, vec2(1)) * (1.0 - slices_in_texture.zw);
  bool inside = in_mask == clamp(in_mask, 0.0, 1.0);
  return float(inside) * texture(mask, vec2(at.x, 1.0 - at.y), kSharpen).a;
}
#endif

void main() {
  result = color;
#ifdef TEXTURED
  result *= texture(picture, uv, kSharpen);
#endif
  result.rgb = mix(result.rgb, result.aaa, highlight);
#ifdef MASKED
  result *= coverage();
#endif
})";

}  // namespace

// The order must match locations 0 to 3 in the vertex shader. The colour's bytes are normalized to
// the range from 0 to 1.
DrawListPainter::DrawListPainter()
    : geometry_(sizeof(DrawList::Vertex), {{2, GL_FLOAT, offsetof(DrawList::Vertex, position)},
                                           {2, GL_FLOAT, offsetof(DrawList::Vertex, uv)},
                                           {4, GL_UNSIGNED_BYTE, offsetof(DrawList::Vertex, color), true},
                                           {1, GL_FLOAT, offsetof(DrawList::Vertex, highlight)}}) {}

void DrawListPainter::paint(const DrawList& list, Vec2 screen_size) {
  const auto batches = std::span(list.batches_).first(list.batch_count_);
  indices_.clear();
  for (const auto& batch : batches)
    indices_.insert(indices_.end(), batch.indices.begin(), batch.indices.end());
  geometry_.set_vertices(std::as_bytes(std::span(list.vertices_)), GL_STREAM_DRAW);
  geometry_.set_indices(indices_, GL_STREAM_DRAW);

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  // The source factor is GL_ONE because the colours already hold their alpha.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // `first` is where the batch starts in the joined indices: after batches of 6 and 54 indices,
  // the third starts at 60.
  for (std::size_t first = 0; const auto& batch : batches) {
    prepare(list, batch, screen_size);
    geometry_.draw(first, batch.indices.size());
    first += batch.indices.size();
  }
  // A scissor left on would also cut later clears and draws.
  glDisable(GL_SCISSOR_TEST);
}

void DrawListPainter::prepare(const DrawList& list, const DrawList::Batch& batch, Vec2 screen_size) {
  const bool masked = batch.clip.mask != DrawList::kNoMask;
  const gl::Program& shaders = program(batch.texture != nullptr, masked);
  // Uniforms go to the program in use, so this comes before any `set`. `picture` needs none, since
  // a sampler starts at unit 0.
  shaders.use();
  shaders.set("screen_size", screen_size);
  if (batch.texture) batch.texture->bind(0, Texture::Use::kInterface);
  if (masked) {
    const DrawList::Mask& mask = list.masks_[batch.clip.mask];
    mask.shape->bind(1, Texture::Use::kInterface);
    shaders.set("mask", 1);
    shaders.set("mask_from_screen", mask.from_screen);
    shaders.set("slices_in_rect", mask.slices.in_rect);
    shaders.set("slices_in_texture", mask.slices.in_texture);
  }
  gl::set_enabled(GL_BLEND, masked || batch.translucent || (batch.texture && !batch.texture->opaque()));

  gl::set_enabled(GL_SCISSOR_TEST, batch.clip.bounds.has_value());
  if (batch.clip.bounds) {
    // GL takes whole pixels: bounds from 10.4 to 20.6 become 10 to 21, a width of 11.
    const Vec2 low = glm::clamp(glm::round(batch.clip.bounds->low), Vec2(0), screen_size);
    // Nested clips that do not meet leave `high` below `low`; clamping to `low` gives them size 0,
    // where a negative one would be a GL error.
    const Vec2 high = glm::clamp(glm::round(batch.clip.bounds->high), low, screen_size);
    glScissor(low.x, low.y, high.x - low.x, high.y - low.y);
  }
}

const gl::Program& DrawListPainter::program(bool textured, bool masked) {
  // 0 is plain, 1 textured, 2 masked and 3 both; each is compiled when first asked for.
  auto& program = programs_[textured + 2 * masked];
  if (!program) {
    program.emplace(kVertexShader, kFragmentShader,
                    std::string(textured ? "#define TEXTURED\n" : "") + (masked ? "#define MASKED\n" : ""));
  }
  return *program;
}

}  // namespace rilobix
