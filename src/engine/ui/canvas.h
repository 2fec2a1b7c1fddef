#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component.h"

namespace rilobix {

class Control;
class Graphic;
class Mask;

// Fades and switches off everything on and below its object.
class CanvasGroup : public Component {
 public:
  static void describe(Type<CanvasGroup>& type);

  float alpha = 1;
  bool interactable = true;
  bool catches_pointer = true;
};

// Lets the pointer reach its canvas while it is enabled. A nested canvas without one follows the outer one.
class RayCaster : public Component {};

// Shows the graphics below it, parents before children. The outermost canvas covers the window, scaled so
// that `reference_size` always fits: a window of another shape adds room, and never cuts anything off. Its
// world space is the window's pixels.
class Canvas : public Component {
 public:
  // An object that matters to drawing or to the pointer. Those below it follow, up to the index `end`.
  struct Item {
    Ref<Graphic> graphic;
    Ref<Control> tinted_by;
    Ref<Mask> mask;
    Ref<CanvasGroup> group;
    Ref<RayCaster> ray_caster;
    std::size_t end = 0;
  };

  static void describe(Type<Canvas>& type);

  Vec2 reference_size{1280, 720};
  // Higher ones lie on top. A nested canvas stays at its place in the hierarchy unless it is not 0; then it
  // is drawn by itself, free of the masks above it.
  int sort_order = 0;

  // Window pixels for each canvas unit.
  float scale_factor() const;
  bool is_outermost() const;
  bool sorts_itself() const { return sort_order != 0 || is_outermost(); }

  // Fits the canvas to the window and brings its layouts up to date. The engine does so before drawing.
  void lay_out();
  // In drawing order; gathered again only after a change.
  const std::vector<Item>& items();

  void on_create() override { fit_window(); }

 private:
  void fit_window();
  void gather(const Object& object);

  std::vector<Item> items_;
  std::uint64_t gathered_revision_ = 0;
  std::uint64_t laid_out_revision_ = 0;
};

}  // namespace rilobix
