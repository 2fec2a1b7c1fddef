#pragma once

#include <memory>

#include "engine/render/texture.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/picture_geometry.h"
#include "engine/ui/layout/layout.h"

namespace rilobix {

// A material that makes an image stand out: a frame around it, and a wash towards white.
class Highlight : public Asset {
 public:
  static void describe(Type<Highlight>& type);

  std::shared_ptr<Texture> frame;
  Color color = kWhite;
  float margin = 0;  // how far the frame reaches beyond the image
  float wash = 0;
};

// A sprite, or without one a plain rectangle. A sprite that has a border is drawn sliced.
class Image : public Graphic, public LayoutSource {
 public:
  static void describe(Type<Image>& type);

  std::shared_ptr<Texture> sprite;
  std::shared_ptr<Highlight> material;
  Fit fit = Fit::stretch;
  float border_scale = 1;
  FillFrom fill_from = FillFrom::left;
  float fill_amount = 1;  // drawn as 0 below 0, and as 1 above 1

  void paint(DrawList& list, Color shown) override;
  Demand demand(int axis) override;
};

}  // namespace rilobix
