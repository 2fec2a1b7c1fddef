/*
 * Lets the user place a selection on a picture by dragging, turning the wheel or moving a slider,
 * and cuts that part out on acceptance. CropSelection does the arithmetic in picture pixels, while
 * Cropper converts to and from interface units and moves the views under a guide that stands
 * still. begin has to come first, since the other methods use the picture, the selection and the
 * callback that it stores.
 */
#include "desktop/media/cropper.h"

#include <glm/common.hpp>

#include <algorithm>

#include "engine/scene/type.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/mask.h"
#include "engine/ui/graphics/raw_image.h"

namespace rilobix {
namespace {

// Picture pixels count y downwards and the interface counts it upwards, so a vector that crosses
// over is multiplied by this.
const Vec2 kFlipY(1, -1);

Vec2 largest_within(Vec2 room, float aspect) {
  // For a room of 400 by 300 and an aspect of 1 this is the smaller of (400, 300) and (300, 400)
  // on each axis: 300 by 300.
  return glm::min(room, Vec2(room.y * aspect, room.x / aspect));
}

}  // namespace

CropSelection::CropSelection(Vec2 picture_size, float aspect)
    : picture_size_(picture_size),
      largest_(largest_within(picture_size, aspect)),
      center_(picture_size / 2.f) {}

void CropSelection::move_by(Vec2 pixels) {
  center_ = glm::clamp(center_ + pixels, size() / 2.f, picture_size_ - size() / 2.f);
}

void CropSelection::set_zoom(float zoom) {
  zoom_ = std::max(1.f, zoom);
  // Zooming out enlarges the selection, which could then reach over an edge, so a move by nothing
  // clamps the centre again.
  move_by({});
}

Bitmap CropSelection::cut_from(const Bitmap& picture) const {
  const Vec2 whole_size = glm::max(glm::round(size()), Vec2(1));
  const glm::ivec2 corner =
      glm::clamp(glm::round(center_ - whole_size / 2.f), Vec2(0), picture_size_ - whole_size);
  const glm::ivec2 sides = whole_size;
  return picture.cropped(corner.x, corner.y, sides.x, sides.y);
}

void Cropper::describe(Type<Cropper>& type) {
  type.field("guide", &Cropper::guide)
      .field("oval_outline", &Cropper::oval_outline)
      .field("views", &Cropper::views)
      .field("zoom", &Cropper::zoom)
      .operation("accept", &Cropper::accept)
      .operation("cancel", &Cropper::cancel);
}

void Cropper::begin(std::shared_ptr<Texture> picture, const CropSettings& settings,
                    Media::CropAnswer on_answer) {
  picture_ = std::move(picture);
  on_answer_ = std::move(on_answer);
  const Vec2 size(picture_->width(), picture_->height());
  const float aspect = glm::clamp(size.x / size.y, settings.min_aspect, settings.max_aspect);
  selection_ = CropSelection(size, aspect);
  // The guide takes the selection's aspect, which lets units_per_pixel compare widths alone and
  // still hold for heights.
  guide->rect().set_size(largest_within(guide->rect().size(), aspect));
  if (!settings.oval_guide) guide->get<Mask>()->shape = nullptr;
  oval_outline->set_active(settings.oval_guide);
  oval_outline->rect().set_size(guide->rect().size());
  zoom->changed.add(*this, [this](float value) {
    selection_.set_zoom(value);
    show();
  });
  show();
}

void Cropper::accept() { answer(std::make_shared<Texture>(selection_.cut_from(picture_->bitmap()))); }

void Cropper::on_drag(PointerEvent& event) {
  // The minus is there because pulling the picture to the right brings parts further left under
  // the guide.
  selection_.move_by(-event.delta * kFlipY / (guide->world_scale().x * units_per_pixel()));
  show();
}

void Cropper::on_wheel(Vec2 notches) {
  constexpr float kZoomPerNotch = 0.2f;
  zoom->set_value(zoom->value() + notches.y * kZoomPerNotch);
}

// A guide 300 units wide over 600 selected pixels gives 0.5; at zoom 2 only 300 pixels are
// selected and it gives 1.
float Cropper::units_per_pixel() const { return guide->rect().size().x / selection_.size().x; }

void Cropper::show() const {
  const Vec2 size(picture_->width(), picture_->height());
  for (const Ref<RawImage>& view : views) {
    view->texture = picture_;
    view->object().rect().set_size(size * units_per_pixel());
    view->object().rect().set_anchored_position((size / 2.f - selection_.center()) * kFlipY *
                                                units_per_pixel());
  }
}

void Cropper::answer(std::shared_ptr<Texture> result) {
  object().destroy_now();
  on_answer_(std::move(result));
}

}  // namespace rilobix
