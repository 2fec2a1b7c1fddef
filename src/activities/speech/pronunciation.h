#pragma once

#include "activities/speech/word_practice.h"
#include "core/lesson/scorable.h"

namespace rilobix {

// The learner repeats words. After too many wrong answers on one, it goes on to the next.
class Prononciation : public WordPractice, public Scorable {
 public:
  static void describe(Type<Prononciation>& type);

  void ResetActivity() override;
  void OnClickNextButton() override;
  void OnClickPreviousButton() override;
  void OnCorrectValidation() override;
  void OnWrongValidation() override;

  void onClickMicro() override;
  void OnClickStopMicro() override;
  void StopRecording() override;
  void onActivityResult(const std::string& alternatives) override;

  int wrongAnswerBeforeSkipThreshold = 3;
  int wrongAnswerCountbeforeSkip = 0;

 private:
  void show_play_buttons(bool shown);
};

// The older kind: it uses the speech prompt, never goes on by itself after wrong answers, and is not counted
// among a lesson's scorable exercises.
class PrononciationOld : public WordPractice {
 public:
  static void describe(Type<PrononciationOld>& type);
  PrononciationOld() { offline = false; }

  void OnWrongValidation() override;
};

}  // namespace rilobix
