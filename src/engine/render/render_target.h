#pragma once

#include <memory>

#include "engine/render/bitmap.h"
#include "engine/render/gl_handle.h"
#include "engine/render/texture.h"

namespace rilobix {

// A texture that can be drawn into, with a depth buffer. It needs no GL context until it is bound.
class RenderTarget {
 public:
  RenderTarget(int width, int height);

  int width() const { return texture_->width(); }
  int height() const { return texture_->height(); }
  const std::shared_ptr<Texture>& texture() const { return texture_; }

  // Sends what is drawn next here, over the whole target. `Renderer::bind_screen` goes back.
  void bind();
  // What was last drawn; transparent if nothing was.
  Bitmap read() const;

 private:
  void create();

  std::shared_ptr<Texture> texture_;
  gl::Handle framebuffer_;
  gl::Handle depth_;
};

}  // namespace rilobix
