#pragma once

#include <algorithm>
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

// The first option of each value that a member takes, in order of first appearance. Missing options, and
// those whose value is empty, are left out.
template <class T>
std::vector<Option> first_of_each(const std::vector<Option>& options, T ActivityOption::*member) {
  std::vector<Option> firsts;
  for (const Option& option : options) {
    if (!option || (*option).*member == T()) continue;
    if (std::ranges::count(firsts, (*option).*member, member) == 0) firsts.push_back(option);
  }
  return firsts;
}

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
