#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace rilobix {

class AudioClip;
class AudioSource;
class Prefab;

// Makes one tile for each word of a phrase.
class VignetteScript : public Component {
 public:
  void playSound();

  std::string phrase;
  std::shared_ptr<Prefab> wordPrefab;
  Ref<Object> container;
  std::shared_ptr<AudioClip> clip;
  Ref<AudioSource> audioSrc;

  // The words, in order and shuffled.
  std::vector<std::string> tab, tab_rnd;

  static void describe(Type<VignetteScript>& type);

 private:
  void on_start() override;
};

}  // namespace rilobix
