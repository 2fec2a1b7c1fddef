#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/activity.h"
#include "activities/lesson/activity_stats.h"
#include "core/lesson/lesson_driver.h"

namespace rilobix {

class IllustrationsHandler;
class Image;
class PauseMenuScript;
class RayCaster;

// Runs a lesson: enters the activities under "Tasks" one at a time, plays the feedback of their answers,
// saves the profile at every step, and leaves for the next lesson or the menu. See docs/lessons.md.
class ActivitiesManager : public LessonDriver {
 public:
  static void describe(Type<ActivitiesManager>& type);
  static Ref<ActivitiesManager> self();

  // Set-up (lesson_setup.cpp)

  // Enters no activity; the start page's button does.
  void Init();
  void SpawnProgressDots();
  void SpawnAvatars();

  // Sequence (activities_manager.cpp)

  // Starts at the step that the profile names.
  void ResumeSession();
  // One step before the first activity or past the last ends the lesson.
  void StartActivity(int index);
  void OnClickNextButton();
  void OnClickPreviousButton();
  // Ends the lesson: with `increment` for the module's next one when that follows, else for the menu.
  void LoadScene(bool increment);
  void LoadScene(const std::string& sceneName);
  void LoadScene(const char*) = delete;  // would be taken for a bool

  void Pause();
  void PauseWithoutMenu();
  // The current activity starts again from its beginning.
  void Resume();
  void ToggleSubs(bool active);
  void OnClickToggleSubs();

  // Missing when the index is out of range.
  Ref<Activity> activity_at(int index) const;
  Ref<Activity> current_activity() const { return activity_at(currentActivityIndex); }

  // Feedback (answer_feedback.cpp). It runs on real time, blocks the activities' canvas while it lasts, and
  // is dropped, with its callback, when the learner leaves the activity.

  // Moves on when the activity has hasValidate or autoPass; with a callback, always.
  void OnCorrectAnswer();
  void OnCorrectAnswer(std::function<void()> callback);
  // Adds the activity's explanations when they are due; with a callback, never.
  void OnWrongAnswer();
  void OnWrongAnswer(std::function<void()> callback);

  // On the activities' canvas only.
  void allow_input(bool allowed);
  // Flips the image's object `number` times, `period` seconds apart, and leaves it as it was.
  void Wink(Ref<Image> image, double start_delay, double period, int number);
  // Leaves the image shown.
  void StopWink(const Ref<Image>& image);
  // The first image on or below a button, which is what blinks. Missing for a missing button.
  static Ref<Image> face_of(const Ref<Button>& button);
  void draw_attention_to(const Ref<Button>& button) { Wink(face_of(button), 0, 0.3, 4); }

  Generation generation() const override { return Generation::activities; }
  int step_count() const override { return static_cast<int>(activities.size()); }
  int current_step_index() const override { return currentActivityIndex; }
  Ref<Object> step(int index) const override;
  void pause() override { Pause(); }
  void pause_without_menu() override { PauseWithoutMenu(); }
  void resume() override { Resume(); }
  void next_step() override { OnClickNextButton(); }

  std::vector<ActivityStats> activities;
  int currentActivityIndex = 0;

  Ref<Image> responseAnimationBorder;
  Ref<Image> activityTitleTextContainer;
  Ref<Button> validateButton, prevButton, nextButton, replayButton, subsButton;

  std::shared_ptr<AudioClip> correctAnswerSfx, wrongAnswerSfx;
  std::vector<std::shared_ptr<AudioClip>> goodAnswerL2;  // praise in French
  std::vector<ClipsByLanguage> dubsByLanguage;           // the first serves the languages without an entry
  int languageToUse = 0;
  Ref<RayCaster> activitiesCanvasRaycaster;

  bool subsOn = true;
  Ref<PauseMenuScript> pauseMenu;
  Ref<Object> startLessonPage;
  std::string nomModule, nomLesson, nomQuestion;
  Ref<Object> set;  // holds the characters

  Color unactiveActivityDotColor, activeActivityDotColor;
  Ref<Object> progressDotsContainer;
  Ref<IllustrationsHandler> illustrationsHandle;

 private:
  struct Winking {
    Ref<Image> image;
    bool was_shown;
    Running task;
  };

  void on_create() override;
  void on_disable() override;
  void on_destroy() override;

  void on_scene_loaded();
  void collect_activities();
  void wire_buttons();
  void choose_language();
  void show_start_page();

  void leave_activity();
  void enter_activity(Activity& activity);
  void listen_to(Activity& activity);
  void offer_validation();
  void show_title(const std::string& name);
  void colour_dot(int index, Color colour);
  void record_entry(const Activity& activity);
  void step_by(int direction);

  Task praise(Ref<Activity> activity, bool moves_on, std::function<void()> callback);
  Task correct(Ref<Activity> activity, bool explains, std::function<void()> callback);
  Task react(Ref<Activity> activity, bool isCorrect);
  Task SoundEffect(Ref<Activity> activity, bool isCorrect);
  void BipEffect(Activity& activity, bool isCorrect);
  Task AnimateBorder(Color colour);
  Running start_feedback(Task task);
  void drop_feedback();
  Task flip(Ref<Image> image, double start_delay, double period, int number);
  void end_wink(const Ref<Image>& image);

  std::vector<Running> feedback_;
  std::vector<Winking> winks_;
};

}  // namespace rilobix
