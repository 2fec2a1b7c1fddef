#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/alignment.h"
#include "engine/ui/layout/layout_rules.h"

namespace rilobix {

// A component that knows how much room its object would like. Widths are settled before heights are asked
// for.
class LayoutSource {
 public:
  virtual Demand demand(int axis) = 0;

 protected:
  ~LayoutSource() = default;
};

// The most that the object's components ask, corrected by its LayoutElement.
Demand demand_of(const Object& object, int axis);

// Arranges what changed on and below `root`. The engine does so for each canvas before drawing; call it to
// read the result sooner.
void update_layout(Object& root);
// The same, changed or not: needed after setting a layout's fields, or moving its children, in code.
void rebuild_layout(Object& root);

// A component that sizes or places its object or that object's children.
class Layout : public Component {
 public:
  virtual void arrange(int axis) = 0;

  bool is_up_to_date() const;
  void mark_up_to_date();

  void on_create() override { object().rect(); }

 private:
  std::uint64_t arranged_revision_ = 0;
  Vec2 arranged_size_;
};

// Overrules what its object asks of a layout. A negative length leaves that one as it is.
class LayoutElement : public Component {
 public:
  static void describe(Type<LayoutElement>& type);

  Vec2 min{-1};
  Vec2 preferred{-1};
  Vec2 flexible{-1};
  bool ignored = false;  // the parent's layout passes over the object
};

// Gives its object the size that it prefers.
class SizeFitter : public Layout {
 public:
  static void describe(Type<SizeFitter>& type);

  bool width = false;
  bool height = false;

  void arrange(int axis) override;
};

// A layout of the active children.
class LayoutGroup : public Layout, public LayoutSource {
 public:
  static void describe(Type<LayoutGroup>& type);

  Vec4 padding;  // left, top, right, bottom
  Alignment align = Alignment::top_left;

 protected:
  std::vector<Ref<Object>> members() const;
  float padding_along(int axis) const { return padding[axis] + padding[axis + 2]; }
  Stretch room(int axis) const;
  float alignment_along(int axis) const;
  static void place(Object& member, int axis, Stretch stretch);
};

}  // namespace rilobix
