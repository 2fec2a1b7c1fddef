/*
 * Draws into a texture and reads it back as a bitmap. `bind` makes the framebuffer when first
 * needed, and again after a lost context has emptied its handle.
 */
#include "engine/render/render_target.h"

#include "engine/base/error.h"
#include "engine/render/gl.h"

namespace rilobix {

RenderTarget::RenderTarget(int width, int height) : texture_(new Texture(width, height)) {
  Bitmap::check_size(width, height);
  if (width == 0 || height == 0) throw Error("a render target needs at least one pixel");
}

void RenderTarget::bind() {
  ++texture_->revision_;
  if (!framebuffer_) create();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
  glViewport(0, 0, width(), height());
}

void RenderTarget::create() {
  // Comes first because the texture's handle is attached to the framebuffer below.
  texture_->bind(0, Texture::Use::kInterface);
  glBindTexture(GL_TEXTURE_2D, 0);
  depth_ = gl::Handle(gl::Handle::Kind::kRenderbuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_.id());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width(), height());

  framebuffer_ = gl::Handle(gl::Handle::Kind::kFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                         texture_->interface_.handle.id(), 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.id());
}

Bitmap RenderTarget::read() const {
  Bitmap bitmap(width(), height());
  // A target with no framebuffer in this context has nothing to read, so the new bitmap is
  // returned as it is.
  if (!framebuffer_) return bitmap;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.id());
  glReadPixels(0, 0, width(), height(), GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels().data());
  for (Pixel& pixel : bitmap.pixels()) pixel = pixel.divided_by_alpha();
  // glReadPixels gives the bottom row first, hence the flip.
  return bitmap.flipped();
}

}  // namespace rilobix
