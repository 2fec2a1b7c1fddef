#pragma once

#include <string>

#include "engine/scene/component.h"

namespace rilobix {

class Label;

// Shows the name of the current step, or that of the scene outside a timeline lesson.
class ShowGameObjectName : public Component {
 public:
  static void describe(Type<ShowGameObjectName>& type);

  void on_start() override;
  void on_frame() override;

  Ref<Label> PartOfLesson;  // by default the object's own
};

// Leaves for another scene as soon as it is created.
class SpawnLessonCommomObjects : public Component {
 public:
  static void describe(Type<SpawnLessonCommomObjects>& type);

  void on_create() override;

  std::string scene;
};

}  // namespace rilobix
