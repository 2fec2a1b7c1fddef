#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "timeline_lessons/kit/routines.h"

namespace rilobix {

class ScrollView;
class Texture;

// Fills the reels of a slot machine, and spins them. It judges and records nothing.
class RouletteHandler : public Component {
 public:
  struct Option {
    std::shared_ptr<Texture> image;
    std::string text;

    static void describe(Type<Option>& type);
  };

  struct Slot {
    std::vector<Option> options;

    static void describe(Type<Slot>& type);
  };

  static constexpr int nbrOfSlots = 3;

  static void describe(Type<RouletteHandler>& type);

  void Populate();
  void ForceRotateAll();

  void on_start() override;

  std::vector<Slot> slots;     // one more than the scene has reels adds a fourth reel
  Ref<Object> SlotsContainer;  // by default "SlotMachine" in the last of this object's siblings
};

// Makes a vertical scroll view an endless reel that comes to rest on an element. The content is a grid whose
// pivot is its middle, anchored at the top of the window.
class RouletteDrag : public Component {
 public:
  static void describe(Type<RouletteDrag>& type);

  void Init();
  // These two are for the events of the scroll view.
  void OnValueChanged();
  void OnEndScroll();
  // The element, and the height of the content that brings it to rest.
  std::pair<Ref<Object>, float> FindNearestElementPosition() const;
  void PassOnElementAction();

  void on_create() override;
  void on_frame() override;

  Ref<Object> selected;
  Ref<ScrollView> scrollRect;  // by default the object's own
  Clip scrollSound;

 private:
  float height() const;
  void set_height(float height) const;

  float pad = 130;  // from the top of the window to the middle of an element at rest
  bool isCorrectingPosition = false;
};

}  // namespace rilobix
