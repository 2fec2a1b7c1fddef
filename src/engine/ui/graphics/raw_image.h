#pragma once

#include <memory>

#include "engine/render/texture.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/picture_geometry.h"

namespace rilobix {

// A picture that code supplies: an illustration, a photo, a video. Shows nothing without a texture.
class RawImage : public Graphic {
 public:
  static void describe(Type<RawImage>& type);

  std::shared_ptr<Texture> texture;
  Fit fit = Fit::stretch;

  void paint(DrawList& list, Color shown) override;
};

}  // namespace rilobix
