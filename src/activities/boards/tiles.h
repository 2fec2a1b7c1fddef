#pragma once

#include "activities/activity.h"
#include "engine/ui/events/listeners.h"

namespace rilobix {

class Drop;
class Image;

// A tile of a board. It says its option when touched, and is hidden while it lies in a zone.
class Drag : public Component, public DragListener {
 public:
  static void describe(Type<Drag>& type);

  // Shows the tile again.
  void ResetActivity();
  // Takes over a drag that began on the zone in which the tile lay.
  void ResumeDrag(PointerEvent& event);
  void ToggleSubs(bool active);

  void on_enable() override;
  void on_begin_drag(PointerEvent& event) override;
  void on_drag(PointerEvent& event) override;
  void on_end_drag(PointerEvent& event) override;

  Option data;
  Ref<Drop> currentDrop;  // only between a drop and the end of its drag
  Event<> onBeginDragCallback;
  Event<> onEndDragCallback;

 private:
  void speak();
  void lift();
  void let_pointer_through(bool through);

  Vec2 initPos;
};

// A zone of a board, which holds one tile. Its option's isCorrect tells whether that is the right one.
class Drop : public Component, public DropListener, public DragListener {
 public:
  static void describe(Type<Drop>& type);

  // Neither of these touches the tile that lay in the zone.
  void ResetActivity();
  void ResetDraggable();
  void OnClickZone();
  void OnCorrectAnswer();
  void OnWrongAnswer();
  bool holds_its_tile() const { return droppedData && data && data->isCorrect; }

  void on_enable() override { ResetActivity(); }
  void on_drop(PointerEvent& event) override;
  void on_drag(PointerEvent& event) override;

  Option data;
  Ref<Drag> droppedData;
  Ref<Image> dropZoneImage;  // shows the state; a tap on it sends the tile home
  Event<> onDropCallback;

 private:
  void send_tile_home();
  void paint(Color Activity::*colour);
};

}  // namespace rilobix
