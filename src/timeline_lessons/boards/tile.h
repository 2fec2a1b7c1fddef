#pragma once

#include <optional>

#include "engine/ui/events/listeners.h"
#include "timeline_lessons/kit/routines.h"

namespace rilobix {

// A tile that says its word when it is tapped.
class SpeakingTile : public Component, public ClickListener {
 public:
  static void describe(Type<SpeakingTile>& type);

  void on_click(PointerEvent&) override { speak(); }

  Clip clip;
  Ref<AudioSource> audioSrc;  // by default the nearest one on this object or above

 protected:
  void speak() const;
};

// A tile that follows the finger, and goes back to its place when it is let go or hidden.
class DraggedTile : public SpeakingTile, public DragListener {
 public:
  static void describe(Type<DraggedTile>& type);

  // Shows the tile at its place.
  void Begin();

  void on_begin_drag(PointerEvent&) override;
  void on_drag(PointerEvent& event) override;
  void on_end_drag(PointerEvent&) override { go_back(); }
  void on_disable() override { go_back(); }

 private:
  void go_back();

  std::optional<Vec2> initAnchor;  // set while it is away
};

}  // namespace rilobix
