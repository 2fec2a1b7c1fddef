#pragma once

#include "timeline_lessons/boards/tile.h"
#include "timeline_lessons/boards/zone.h"

namespace rilobix {

// A tile that is known by its place among its siblings.
class DragHandlerRearrange : public DraggedTile {
 public:
  static void describe(Type<DragHandlerRearrange>& type);
};

// Takes the one tile that has the zone's own place among its siblings, and shows a copy of it.
class DropHandlerRearrange : public DropZone, public GestureFilter {
 public:
  static void describe(Type<DropHandlerRearrange>& type);

  // A filled zone is deaf.
  bool takes(Gesture) const override { return !copy_; }
  void on_disable() override { put_answer_back(); }

 private:
  std::string expected_text() const override;
  bool can_judge(const Object& tile) const override { return bool(tile.get<DragHandlerRearrange>()); }
  bool is_right(Object& tile) const override;
  void accept(Object& tile) override;
  void clear() override;
  void after_drop(const Object& tile) override;
  void put_answer_back();

  Ref<Object> copy_;
  std::optional<Vec3> answer_home_;  // local; set while `goodAnswer` lies on the zone
};

}  // namespace rilobix
