#pragma once

#include "engine/device/media.h"
#include "engine/scene/component.h"
#include "engine/ui/events/listeners.h"

namespace rilobix {

class RawImage;
class Slider;

// A part of a picture, in its pixels from the top left. It never leaves the picture.
class CropSelection {
 public:
  CropSelection() = default;
  // The largest one, in the middle.
  CropSelection(Vec2 picture_size, float aspect);

  Vec2 center() const { return center_; }
  Vec2 size() const { return largest_ / zoom_; }
  void move_by(Vec2 pixels);
  // From 1, the largest, upwards.
  void set_zoom(float zoom);
  Bitmap cut_from(const Bitmap& picture) const;

 private:
  Vec2 picture_size_;
  Vec2 largest_;
  Vec2 center_;
  float zoom_ = 1;
};

// The root of prefabs/device/cropper. The guide stands still while the picture is dragged and zoomed under
// it, so the selection always fills the view and never shows a background, whatever the settings say.
class Cropper : public Component, public DragListener, public WheelListener {
 public:
  static void describe(Type<Cropper>& type);

  Ref<Object> guide;  // has the oval mask
  Ref<Object> oval_outline;
  std::vector<Ref<RawImage>> views;  // each centred on the guide
  Ref<Slider> zoom;

  void begin(std::shared_ptr<Texture> picture, const CropSettings& settings, Media::CropAnswer on_answer);
  void accept();
  void cancel() { answer(nullptr); }

  void on_drag(PointerEvent& event) override;
  void on_wheel(Vec2 notches) override;

 private:
  float units_per_pixel() const;
  void show() const;
  void answer(std::shared_ptr<Texture> result);

  std::shared_ptr<Texture> picture_;
  CropSelection selection_;
  Media::CropAnswer on_answer_;
};

}  // namespace rilobix
