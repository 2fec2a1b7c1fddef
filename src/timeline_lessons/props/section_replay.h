#pragma once

#include "engine/scene/component.h"

namespace rilobix {

class Director;

// Makes the button on its object play a section of a step's timeline again.
class PlayTimeline : public Component {
 public:
  static void describe(Type<PlayTimeline>& type);

  void TaskOnClick();
  // In real time. It leaves the timeline at its end.
  Routine PlayDuration(double s, double e);

  void on_start() override;

  Ref<Director> timeline;
  // Seconds on the timeline.
  double start = 0;
  double end = 0;

 private:
  Running replay_;
};

}  // namespace rilobix
