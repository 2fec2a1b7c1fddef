#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/lesson/lesson_driver.h"
#include "engine/scene/event.h"

namespace rilobix {

class AudioSource;
class Director;
class Image;
class Player;
class Texture;

// Drives a timeline lesson: the steps are the directors under "Tasks", and the learner moves from one to the
// next. See docs/timeline_lessons.md.
class NextScript : public LessonDriver {
 public:
  static void describe(Type<NextScript>& type);
  static Ref<NextScript> self();

  // Binds the stepper to the lesson that is loaded.
  void AutoAssignData();

  // These two save the new resume point. Past either end they leave the lesson.
  void NextTimeline();
  void PreviousTimeline();
  void RedoTimeline();
  // A jump, which neither saves nor plays: the step's director has to start by itself.
  void SetTimeline(int c);
  // These reload the profile and go to its saved step. The first also plays it.
  void SetCurrentTimeline();
  void resumeTimeLine();
  // Makes the first active step the current one.
  void CurrentTimeline();
  // Missing when the index is out of range.
  Ref<Director> CurrentTask() const { return director_at(currentTm); }

  // Holds the step's timeline and the voice, but not the game time.
  void Pause();
  void PauseAll();
  void Play();
  bool pausedTimeline() const;
  int progress() const { return timelines.empty() ? 0 : currentTm / step_count(); }

  void ToggleSub();
  // The switch ends as the opposite of `b`.
  void subOnOff(bool b);

  // Restarts the exercises of the current step, as far as they are showing.
  void extraRedoAction();
  static void activateToggles(const Object& qcm, int nbRep, bool b);

  // The arrow on the next button.
  Ref<Object> next_icon() const;
  // By its images; the object stays active.
  void show_next_button(bool shown) const;

  Generation generation() const override { return Generation::timeline; }
  int step_count() const override { return static_cast<int>(timelines.size()); }
  int current_step_index() const override { return currentTm; }
  Ref<Object> step(int index) const override;
  void pause() override;
  void pause_without_menu() override;
  void resume() override;
  void next_step() override { NextTimeline(); }
  void hold_step() override { Pause(); }
  void set_up() override;
  Ref<Object> next_button() const override { return nextButton; }
  Ref<Object> previous_button() const override { return previousButton; }

  void on_create() override;
  void on_enable() override;
  void on_start() override { set_up(); }
  void on_frame() override;
  void on_destroy() override;

  Ref<Player> user;
  int currentTm = 0;
  std::vector<Ref<Director>> timelines;  // by default those under "Tasks"
  Ref<Object> previousButton, nextButton, validateButton;
  std::vector<Ref<Image>> subButtons;
  std::shared_ptr<Texture> spriteSub, spriteNoSub;
  std::string menu = "MenuScene";
  // Raised when a step is left or replayed, and when the stepper is enabled.
  Event<> actionOnReplayTimeline;
  // Raised when the current step begins, by whatever road.
  Event<> step_began;

 private:
  Ref<Director> director_at(int index) const;
  void fill_replay_hook();
  void load_saved_step();
  std::vector<Ref<Director>> switch_steps();
  void switch_off_current_step();
  void enter(int index);
  void announce_step();
  void end_lesson();
  void refresh_subtitles();
  void watch_for_the_end();
  Routine blink_once_over(Ref<Director> timeline);
  Routine play_soon(std::vector<Ref<Director>> directors);

  Ref<AudioSource> aud;
  Running watcher_;  // with its blink
  Running delayed_play_;
};

}  // namespace rilobix
