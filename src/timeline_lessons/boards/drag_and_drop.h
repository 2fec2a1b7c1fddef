#pragma once

#include "core/lesson/scorable.h"
#include "timeline_lessons/boards/tile.h"
#include "timeline_lessons/boards/zone.h"

namespace rilobix {

// A tile that is known by its text: that of its own label, or of its descendant "TextDD".
class DragHandler : public DraggedTile, public Scorable {
 public:
  static void describe(Type<DragHandler>& type);

  void End() { object().set_active(false); }
};

// Takes the tiles whose text is exactly that of `goodAnswer`.
class DropHandler : public DropZone {
 public:
  static void describe(Type<DropHandler>& type);

 private:
  std::string expected_text() const override;
  bool can_judge(const Object& tile) const override { return bool(tile.get<DragHandler>()); }
  bool is_right(Object& tile) const override;
  void accept(Object& tile) override { take(tile); }
};

// Tips its object over by the height of the pointer, a degree for each pixel. It listens for no gesture
// itself.
class DragRotate : public Component {
 public:
  void OnDrag(const PointerEvent& event);
};

}  // namespace rilobix
