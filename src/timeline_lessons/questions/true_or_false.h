#pragma once

#include <string>
#include <vector>

#include "core/languages/language_asset.h"
#include "timeline_lessons/kit/exercise.h"

namespace rilobix {

class Button;
class Director;
class Image;
class Label;
class Texture;

// What a true-or-false exercise says to the learners of one language.
struct AudioByLanguageVouF {
  Language language;
  Clip goodRep;
  // After a wrong answer: these two in turn, and the list as a sequence of its own.
  Clip badRep, CorrectAudio;
  Clips correctAudiosList;

  static void describe(Type<AudioByLanguageVouF>& type);
};

// Once the step's timeline has made its statement, takes one answer. The parent's name is the id of the
// question.
class VoF_Script : public TimelineExercise {
 public:
  static void describe(Type<VoF_Script>& type);

  // Hides the buttons for as long as the timeline lasts.
  void ResetData() override;
  void Begin();
  // For both buttons: the answer is the one that was pressed.
  void buttonClick();
  void ShowBtn() { show_buttons(true); }
  void HideBtn() { show_buttons(false); }

  void on_create() override;
  void on_enable() override { ResetData(); }
  void on_disable() override { cancel_calls(); }

  std::vector<AudioByLanguageVouF> dubsByLanguage;
  Ref<Button> wrongButton, trueButton;
  bool reponse = false;                        // whether the statement is true
  Ref<Object> next;                            // shown after the answer
  Clip goodRepAudio, badRepAudio, CorrectRep;  // for an exercise that has no set
  Ref<Director> timeline;
  Ref<Label> FeedbackText;
  std::string goodFeedback = "Well done! :D";
  std::string wrongFeedback = "No! :(";
  Ref<Image> Feedback;
  std::shared_ptr<Texture> Good, Bad;

 private:
  void show_buttons(bool shown) const;
  void hide_feedback() const;
  void comment(bool right);
  void record(bool right);
};

}  // namespace rilobix
