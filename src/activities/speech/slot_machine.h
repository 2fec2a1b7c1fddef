#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/speech/spoken_activity.h"
#include "engine/scene/tween.h"

namespace rilobix {

class Carousel;

// A slot machine of words: each pull of the handle spins the reels to a combination, which the learner says.
class Roulette : public SpokenActivity {
 public:
  static void describe(Type<Roulette>& type);

  void ResetActivity() override;
  void Init() override;
  void Populate() override;
  void OnCorrectValidation() override;
  void OnWrongValidation() override;

  // The next combination. Past the last one the activity is finished.
  void PutOption() { PutOption(pulled_ ? currentOptionIndex + 1 : 0); }
  void PutOption(int optionIndex);
  void OnClickSayAnswerButton();

  void on_enable() override;
  void on_disable() override;

  std::vector<possibility> possibilities;
  Ref<Object> handleButton;
  Ref<Object> SlotsContainer;     // its first child is the template of a reel
  Ref<Object> prononciationArea;  // hidden while the reels spin
  Ref<Button> sayWordButton;
  std::string currentPossibilityText;
  std::shared_ptr<AudioClip> handleMove;
  std::shared_ptr<AudioClip> slotMove;
  int wrongAnswerBeforeSkipThreshold = 3;
  int wrongAnswerCountbeforeSkip = 0;
  int delayInMillisecs = 200;  // of a reel's fastest steps

 private:
  std::string accepted_wordings() const override { return currentPossibilityText; }

  void deal();
  void turn_handle();
  void release_handle();
  void allow_input(bool allowed);
  void spin_reels(const std::vector<Option>& targets);
  Routine RandomRotate(Ref<Carousel> reel, Option target, bool is_last);
  Wait step(Carousel& reel, int slowness);
  Routine invite_next_pull();

  bool pulled_ = false;
  Quat handle_at_rest_;
  Tween handle_turn_;
  std::vector<Running> spins_;
  Running saying_;
};

}  // namespace rilobix
