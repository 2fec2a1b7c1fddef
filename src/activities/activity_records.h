#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/languages/language_asset.h"

namespace rilobix {

class AudioClip;

// Scenes may hold these by number.
enum class ActivityType {
  Normal,
  Qcm,
  Vof,
  dragDrop,
  Rearrange,
  Tetris,
  Roulette,
  Assessment,
  Prononciation,
  Result,
  Feedback,
};

// An item or a possible answer of an activity.
struct ActivityOption {
  std::string text;
  std::string note;
  std::shared_ptr<AudioClip> clip;
  std::shared_ptr<Texture> image;
  std::shared_ptr<Texture> illustration;
  int order = 0;
  bool isCorrect = false;

  bool Equals(const ActivityOption& other) const {
    return text == other.text && clip == other.clip && image == other.image && order == other.order;
  }

  static void describe(Type<ActivityOption>& type);
};

// Shared, because selections, tiles and zones know an option by its identity.
using Option = std::shared_ptr<ActivityOption>;

struct Phrase {
  std::string text;
  std::shared_ptr<AudioClip> audioClip;

  static void describe(Type<Phrase>& type);
};

// What the mascots say after an answer, in one language.
struct ClipsByLanguage {
  Language language;
  std::vector<std::shared_ptr<AudioClip>> goodAnswerL1;
  std::vector<std::shared_ptr<AudioClip>> TryAgainL1;

  static void describe(Type<ClipsByLanguage>& type);
};

// One combination of a slot machine's reels.
struct possibility {
  std::vector<Option> possibleCombo;
  std::string comboText;
  bool isCorrect = false;
};

}  // namespace rilobix
