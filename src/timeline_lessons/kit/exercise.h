#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/learner/player.h"
#include "core/lesson/lesson_driver.h"
#include "engine/base/date_time.h"
#include "timeline_lessons/kit/routines.h"

namespace rilobix {

// Zeroes the learner's current attempt at a question of the active lesson, filing nothing. Without a learner
// nothing happens.
void clear_answers(const Ref<Player>& learner, std::string_view question);

// What the exercises of the timeline lessons share: their voice, and the way they record answers. Without a
// learner nothing is recorded.
class TimelineExercise : public Component {
 public:
  static void describe(Type<TimelineExercise>& type);

  // The stepper calls it when the step is replayed, or left backwards.
  virtual void ResetData() {}
  // That of `lessonPart`; null before its first answer.
  std::shared_ptr<Eval> question_record() const;

  Ref<Player> user;  // by default the current learner
  // The key of the answer counters and, unless an exercise says otherwise, the id of its question.
  std::string lessonPart = "Lx-QCMx";
  Ref<AudioSource> audioSrc;  // by default the nearest one on this object or above

 protected:
  Ref<Player> learner() const { return user ? user : Player::self(); }
  Ref<AudioSource> voice() const;
  void say(const Clip& clip) const;
  void say_in_turn(Clips clips, Pacing pacing = {});

  void create_counters() const;
  // Notes the time, and creates the counters.
  void start_attempt();
  // Puts the question's counts into the lesson's history, and zeroes them.
  void file_last_attempt() const;
  // In Player::eval, which lasts for the run.
  void count_answer(bool right) const;
  // In the progress tree.
  void record_answer(bool right, const std::string& question) const;

  // The stepper's next button, and the arrow on it; missing without a stepper.
  static Ref<Object> stepper_next_button();
  static Ref<Object> stepper_next_icon();
  // Runs on this exercise, so that it ends with the step.
  void start_blink(Ref<Object> button, BlinkPattern pattern = kQuarterSecondBlink);

  DateTime date1;  // when the attempt began
};

}  // namespace rilobix
