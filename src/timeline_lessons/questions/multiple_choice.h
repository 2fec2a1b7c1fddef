#pragma once

#include <string>
#include <vector>

#include "core/languages/language_asset.h"
#include "core/lesson/scorable.h"
#include "timeline_lessons/kit/exercise.h"

namespace rilobix {

class Animator;
class Director;
class Toggle;

// What a multiple-choice exercise says and shows to the learners of one language.
struct AudioByLanguage {
  Language language;
  // Praise in the learner's language, and at the same places the same in French.
  Clips goodAnswerAudioSource, goodAnswerAudioTarget;
  // Said in the order Prebad, bad, Good when the attempts are used up.
  Clip badAnswerAudio, PrebadAnswer, GoodSound;
  Clip noAnswerAudio;   // the prompt to choose
  Clips feedbackAudio;  // "try again"
  // One for each option.
  Clips sonListe;
  std::vector<std::string> labels;

  static void describe(Type<AudioByLanguage>& type);
};

// A choice among shuffled toggles, confirmed with the canvas's validate button. The learner has as many
// attempts as there are options, and only the latest answer counts.
class QcmScript : public TimelineExercise, public Scorable {
 public:
  static void describe(Type<QcmScript>& type);

  void Begin();
  void ResetData() override { Begin(); }
  void validateQcm();
  // These two are for the options' own events.
  void colorBtn();
  void PlaySound();

  // -1 when no option is on.
  int checkIndexSelected() const;
  bool isQcmCorrect(int index) const { return toggleListe.at(index) == goodToggle; }
  static void coloriate(Toggle& t, Color c);
  void FeedbackAnimation(const Object& avatar, const std::string& animationName) const;
  // Plays a state, with the step's timeline on the audio clock for as long as the clip of that name lasts.
  Routine AnimClipTime(Ref<Animator> anim, std::string animName);

  void on_create() override;
  void on_enable() override { Begin(); }
  void on_disable() override { detach_validation(); }

  Ref<Object> Rilo, Bix;  // found by name when missing
  std::vector<AudioByLanguage> dubsByLanguage;
  // The clips of an exercise that has no set.
  Clip goodAnswerAudio;
  Clips goodAnswerAudioEn, goodAnswerAudioFr;
  Clip badAnswerAudio, PrebadAnswer, GoodSound, noAnswerAudio;
  Clips feedbackAudio, sonListe;

  std::vector<Ref<Toggle>> toggleListe;
  Ref<Toggle> goodToggle;
  Ref<Object> validateGo;         // by default the stepper's
  Ref<Director> timeline;         // the step's; its name is the id of the question
  Ref<Object> Action;             // a hint whose SacaleIt starts with the prompt to try again
  Ref<Object> ActionIfBadAnswer;  // shown when the attempts are used up

 private:
  AudioByLanguage clips() const;
  void reset_options();
  void offer_validation();
  void detach_validation();
  void praise();
  void ask_again();
  void give_up();
  void finish();
  void react(const Clip& clip, const std::string& gesture) const;

  int answer_w = 0;
  bool has_begun_ = false;
};

}  // namespace rilobix
