#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "engine/timeline/activation_track.h"

namespace rilobix {

class Director;
class LessonDriver;
class MeshRenderer;
class Texture;

// Bound to the object of the IllustrationsHandler. Each clip is named after the picture that it shows.
class CustomActivationTrack : public ActivationTrack {
 public:
  static void describe(Type<CustomActivationTrack>& type);
};

// Shows pictures on the stage's frame: the one that it is given, or, whenever its object is activated, the
// one of the lesson's LessonData that the current step's CustomActivationTrack names at that moment.
class IllustrationsHandler : public Component {
 public:
  static void describe(Type<IllustrationsHandler>& type);

  // For every step of a lesson of activities. A timeline lesson binds its tracks in its scene.
  void AssignAllBindings();
  void SetBinding(Director& director);
  void Toggle(bool active);
  void ShowImage(const std::shared_ptr<Texture>& picture);

  void on_enable() override;
  void on_disable() override { show_frame(false); }

  Ref<LessonDriver> activitiesManager;  // by default the nearest above
  Ref<MeshRenderer> illustrationFrame;  // by default the first under the object tagged "illustration"

 private:
  Ref<LessonDriver> driver();
  Ref<MeshRenderer> frame();
  void show_frame(bool shown);
};

}  // namespace rilobix
