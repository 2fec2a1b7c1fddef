#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/base/math.h"
#include "engine/render/bitmap.h"

namespace rilobix {

class DrawList;
class DrawListPainter;
class RenderTarget;

// Where frames go: the host's window.
class Surface {
 public:
  virtual ~Surface() = default;

  // Makes the GL context current, creating it the first time. Throws if there is none to be had.
  virtual void activate() = 0;
  // Shows the frame that was drawn.
  virtual void present() = 0;
  // Whether present() leaves the driver's drawing undone, as a swap without a display does. The renderer then
  // finishes it itself, so that a frame takes the time and the memory that it takes on a device.
  virtual bool presents_nowhere() const = 0;
};

// Draws the frame by running its passes.
class Renderer {
 public:
  enum class Layer { kCameras, kCanvases };

  Renderer();
  ~Renderer();

  // In pixels; 1280 by 720 until a window says otherwise.
  Vec2 screen_size() const { return screen_size_; }
  void set_screen_size(Vec2 size);
  // Without a surface nothing is drawn. The caller owns it and withdraws it before destroying it.
  void set_surface(Surface* surface);

  // Adds a pass for the life of the app. Passes run by layer, then in order of arrival, and only when a
  // picture is wanted, so they must do nothing but draw. Each starts with the screen bound, and sets the GL
  // state that it relies on.
  void add_pass(Layer layer, std::function<void()> pass);

  // With drawing off, passes run only for `capture`: tests on a virtual clock go much faster.
  void set_drawing(bool drawing) { drawing_ = drawing; }
  // Clears the screen, runs the passes and presents the result.
  void draw_frame();
  // Draws the present state of the scene into an opaque bitmap. Throws without a surface.
  Bitmap capture();

  // Makes the GL context current, for drawing outside the passes. Throws without a surface.
  void activate();

  // For passes: paints the list on the screen.
  void draw(const DrawList& list);
  // For passes: returns to the whole screen after drawing into a render target.
  void bind_screen();

  // Those of the last frame drawn or captured.
  int draw_calls() const { return draw_calls_; }

  // How often the textures of materials are halved each way to save memory: 2 draws them at a quarter of
  // their size. Interface pictures, glyphs and textures without mipmaps stay as they are.
  int texture_limit() const { return texture_limit_; }
  void set_texture_limit(int halvings) { texture_limit_ = halvings; }

 private:
  void run_passes();

  Surface* surface_ = nullptr;
  Vec2 screen_size_{1280, 720};
  std::multimap<Layer, std::function<void()>> passes_;
  std::unique_ptr<DrawListPainter> painter_;
  std::unique_ptr<RenderTarget> capture_target_;
  bool capturing_ = false;
  bool drawing_ = true;
  int draw_calls_ = 0;
  int texture_limit_ = 0;
};

Renderer& renderer();

}  // namespace rilobix
