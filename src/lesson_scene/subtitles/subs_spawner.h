#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace rilobix {

class DicoMenuScript;
class Prefab;
class Talk;

// Gives each talk of a timeline lesson a subtitle panel in place of its plain label. It needs the dictionary.
class SubsSpawner : public Component {
 public:
  static void describe(Type<SubsSpawner>& type);

  // A talk that has its panel gets no second one.
  void BuildSubScrollPlatforms();

  void on_enable() override;

  std::shared_ptr<Prefab> textScrollPrefab;
  std::shared_ptr<Prefab> highlighterPrefab;
  bool onlyShowSubsInDialogue = false;
  bool onlyShowPictionaryInDialogue = false;
  Ref<Object> tasksContainer;  // by default "Tasks"

 private:
  void equip(Talk& talk, DicoMenuScript& dictionary) const;
};

}  // namespace rilobix
