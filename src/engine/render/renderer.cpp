/*
 * Runs the registered passes over a cleared screen, either to present a frame on the surface or to
 * read it back as a bitmap. Both routes go through `run_passes`, and `capturing_` decides whether
 * `bind_screen` picks the window's framebuffer or the capture target. The painter and the capture
 * target are made on first use and dropped when the surface changes.
 */
#include "engine/render/renderer.h"

#include <utility>

#include "engine/base/error.h"
#include "engine/render/draw_list_painter.h"
#include "engine/render/gl.h"
#include "engine/render/render_target.h"
#include "engine/scene/component.h"

namespace rilobix {

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

void Renderer::set_screen_size(Vec2 size) {
  size = glm::clamp(glm::round(size), Vec2(1), Vec2(Bitmap::kMaxSide));
  // `exchange` hands back the old size, so the capture target is kept only while the rounded and
  // clamped size stays the same.
  if (std::exchange(screen_size_, size) != size) capture_target_.reset();
}

void Renderer::set_surface(Surface* surface) {
  painter_.reset();
  capture_target_.reset();
  surface_ = surface;
}

void Renderer::add_pass(Layer layer, std::function<void()> pass) { passes_.emplace(layer, std::move(pass)); }

void Renderer::draw_frame() {
  if (!drawing_ || !surface_) return;
  // `capture` leaves this set.
  capturing_ = false;
  run_passes();
  surface_->present();
  if (surface_->presents_nowhere()) glFinish();
}

Bitmap Renderer::capture() {
  if (!surface_) throw Error("the screen cannot be captured without a window");
  // What a window holds is undefined where another one covers it, so a capture has its own target.
  if (!capture_target_) capture_target_ = std::make_unique<RenderTarget>(screen_size_.x, screen_size_.y);
  capturing_ = true;
  run_passes();
  Bitmap picture = capture_target_->read();
  for (Pixel& pixel : picture.pixels()) pixel.a = 255;
  return picture;
}

void Renderer::activate() {
  if (!surface_) throw Error("nothing can be drawn without a window");
  surface_->activate();
}

void Renderer::run_passes() {
  activate();
  const unsigned draw_calls_before = gl::draw_calls_made();
  bind_screen();
  // `glClear` obeys the scissor box and the depth mask, so state left by an earlier pass could
  // keep part of the old picture.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (const auto& [layer, pass] : passes_) {
    // The pass before may have left a render target bound.
    bind_screen();
    guarded(nullptr, pass);
  }
  draw_calls_ = gl::draw_calls_made() - draw_calls_before;
}

void Renderer::bind_screen() {
  if (capturing_) return capture_target_->bind();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen_size_.x, screen_size_.y);
}

void Renderer::draw(const DrawList& list) {
  if (list.batch_count() == 0) return;
  if (!painter_) painter_ = std::make_unique<DrawListPainter>();
  painter_->paint(list, screen_size_);
}

}  // namespace rilobix
