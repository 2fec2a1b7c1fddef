#pragma once

#include <memory>

#include "engine/scene/event.h"

namespace rilobix {

class Button;
class Texture;

// A section of a list that its button folds and unfolds. It is folded whenever it is enabled.
//
// Beware the names: Collapse and the fields named after it are about unfolding, and UnCollapse is about
// folding. Only the two sprites mean what they say.
class CollapseHandler : public Component {
 public:
  Ref<Object> collapseArea;
  // Its first image is tinted, and the image on its first child shows the sprites.
  Ref<Button> collapseButton;
  std::shared_ptr<Texture> collapsedSprite;
  std::shared_ptr<Texture> unCollapsedSprite;
  Event<> collapseCallback;
  Event<> uncollapseCallback;
  Color collapsedColor;
  Color unCollapsedColor;

  void OnClickCollapseButton();
  void Collapse();
  // The sections inside this one are folded first.
  void UnCollapse();

  void on_enable() override;
  static void describe(Type<CollapseHandler>& type);

 private:
  void show(bool unfolded);
};

}  // namespace rilobix
