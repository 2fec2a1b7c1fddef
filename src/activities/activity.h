#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "activities/activity_records.h"
#include "engine/scene/event.h"

namespace rilobix {

class ActivitiesManager;
class AudioSource;
class Button;
class Director;
class Label;
class PictionaryInSubsHandler;

// One step of a lesson, and the base of every kind of exercise. Its timeline stages the step; when that ends,
// a plain step is finished and an exercise starts. The object's name is the id of its question.
class Activity : public Component {
 public:
  static void describe(Type<Activity>& type);

  // Back to the start of the timeline. The manager calls it on entering and on leaving, while the object is
  // inactive.
  virtual void ResetActivity();
  virtual void OnFinished() { onFinishedActivityCallback.raise(); }
  // With hasNextButton, the lesson's buttons come here while there are options left in that direction.
  virtual void OnClickNextButton() {}
  virtual void OnClickPreviousButton() {}
  // Starts the interactive part.
  virtual void Init();
  virtual void Validate() { onValidateCallback.raise(); }
  // These record the answer and have the manager play its feedback.
  virtual void OnWrongValidation();
  virtual void OnCorrectValidation();
  // Builds the interactive part.
  virtual void Populate() { populated = true; }
  virtual void ToggleSubs(bool active);
  // The labels of the interactive part.
  virtual void ToggleOptionsSubs(bool active);

  void OnTimelineEnd();
  void Pause();
  void Resume();
  // Without `forcePlay`, only when nothing else is playing.
  void PlayAudio(std::shared_ptr<AudioClip> clip, bool forcePlay);
  void AddSubs(std::string_view line);
  void WriteText(std::string txt);

  void ShakeNextButton();
  void ShakePrevButton();
  void ShakeReplayButton();
  void ShakeValidateButton();
  void ShowValidateButton(bool show);

  int option_count() const { return static_cast<int>(options.size()); }
  // Null when the index is out of range.
  Option option_at(int index) const {
    return index >= 0 && index < option_count() ? options[index] : nullptr;
  }
  // Whether the lesson's next and previous buttons go through the options, which they cannot while the talk
  // hides them.
  bool walks_options() const { return hasNextButton && (!activityContainer || activityContainer->active()); }
  bool has_options_left() const { return currentOptionIndex < option_count() - 1; }
  std::vector<std::shared_ptr<AudioClip>> feedback_clips() const;
  // audioSource, which by default is the nearest source on the object or above.
  Ref<AudioSource> voice();

  void on_enable() override;
  void on_disable() override;

  Ref<AudioSource> audioSource;
  Ref<ActivitiesManager> activitiesManager;  // set on entry
  std::vector<Option> options;
  ActivityType type = ActivityType::Normal;
  Ref<Director> director;
  int currentOptionIndex = 0;
  int wrongAnswersCount = 0;
  int correctAnswersCount = 0;
  Ref<Object> activityContainer;  // the interactive part
  Ref<Object> subtitle_panel;

  Color normalColor = kGray;
  Color selectionColor{1, 0.92156863f, 0.015686275f, 1};
  Color correctColor = kGreen;
  Color wrongColor = kRed;

  bool hasValidate = false;
  bool hasNextButton = false;
  bool autoPass = false;  // a right answer moves on without the validate button
  bool populated = false;
  std::vector<Phrase> feedback;  // explanations, for a learner who keeps failing

  std::string nomModule;
  std::string nomLesson;
  std::string nomQuestion;

  Event<> prePlayActivityCallback;
  Event<> correctAnswerCallback;
  Event<> wrongAnswerCallback;
  Event<> onValidateCallback;
  Event<> onFinishedActivityCallback;

 protected:
  void show_container(bool shown);
  // That of the current option, in the stage's frame; an option without one hides the frame.
  void show_illustration();
  void hide_illustration();

 private:
  void find_parts();
  void record_answer(bool correct);
  void DoShakeButton(const Ref<Button>& button);
  Ref<PictionaryInSubsHandler> subtitles() const;
};

}  // namespace rilobix
