/*
 * Turns counts of right and wrong answers into scores. An Eval gives its share of right answers, a
 * Lesson averages its evals and scales by how many it should have, and a Module averages its
 * lessons. ScoreLesson() and ScoreModule() first refresh the expected count of the lesson now
 * being played, so asking for a score can change the player's record.
 */
#include "core/records/progress_tree.h"

#include <climits>

#include "core/learner/player.h"
#include "core/lesson/scene_name.h"
#include "core/lesson/scorable.h"
#include "engine/scene/scenes.h"

namespace rilobix {
namespace {

float share_right(int right, int wrong) {
  // Converted before adding, so that two large counts cannot overflow an int. Three right and one
  // wrong give 0.75.
  const float answers = static_cast<float>(right) + static_cast<float>(wrong);
  return answers == 0 ? 0 : static_cast<float>(right) / answers;
}

int sum_of(const Lesson& lesson, int Eval::*count) {
  int sum = 0;
  for (const auto& eval : lesson.evals) sum = saturating_add(sum, *eval.*count);
  return sum;
}

}  // namespace

int saturating_add(int a, int b) {
  // The leading 0LL makes the whole sum a long long, so INT_MAX plus 1 is clamped to INT_MAX
  // instead of overflowing.
  return static_cast<int>(std::clamp<long long>(0LL + a + b, INT_MIN, INT_MAX));
}

int whole_stars(float score) {
  // Far above the rounding of a few float operations, far below any gap that answer counts can make.
  constexpr float kRounding = 1e-5f;
  const float reached = score + kRounding;
  // Tested from the top down: 2 of 3 right, about 0.667, gives two stars, and 0.999999 still gives
  // three.
  return reached >= 1 ? 3 : reached >= 0.66f ? 2 : reached >= 0.33f ? 1 : 0;
}

float Eval::ScoreQuestion() const { return share_right(reponseCorrect, reponseFausse); }

float Eval::getGlobalQuestionScore() const {
  return share_right(totalNumberOfCorrectAnswers, totalNumberOfWrongAnswers);
}

// Outside a lesson scene, without a record for it or without a "Tasks" object, the stored count
// stays as it is.
void Lesson::ComputeNbEval() {
  const SceneName scene = SceneName::active();
  const Ref<Player> player = scene.lesson.empty() ? nullptr : Player::self();
  const auto played = player ? player->find_lesson(scene.module, scene.lesson) : nullptr;
  const Ref<Object> tasks = played ? find_object("Tasks") : nullptr;
  if (tasks) played->NbEvals = count_scorables(*tasks);
}

float Lesson::ScoreLesson() const {
  ComputeNbEval();
  return score_as_counted();
}

float Lesson::score_as_counted() const {
  if (evals.empty() || NbEvals == 0) return 0;
  float sum = 0;
  for (const auto& eval : evals) sum += eval->ScoreQuestion();
  // Two divisions, as in the scores that files and the server already hold: one would round differently.
  const auto records = static_cast<float>(evals.size());
  // Tasks without a record count as 0: evals of 1 and 0.5 with NbEvals 4 give 0.75 * 0.5 = 0.375.
  return (sum / records) * (records / static_cast<float>(NbEvals));
}

// Stores the sums in fields, which stay as they are until the next call; the totals below are
// summed afresh each time.
void Lesson::nbReponsesCorrectEtFausses() {
  nbReponsesCorrect = sum_of(*this, &Eval::reponseCorrect);
  nbReponsesFausse = sum_of(*this, &Eval::reponseFausse);
}

int Lesson::getTotalNumberOfCorrectAnswers() const {
  return sum_of(*this, &Eval::totalNumberOfCorrectAnswers);
}
int Lesson::getTotalNumberOfWrongAnswers() const { return sum_of(*this, &Eval::totalNumberOfWrongAnswers); }

std::shared_ptr<Eval> Lesson::find_eval(std::string_view question_id) const {
  const auto found =
      std::ranges::find_if(evals, [&](const auto& eval) { return eval->QuestionId == question_id; });
  return found == evals.end() ? nullptr : *found;
}

float Module::ScoreModule() const {
  if (lessons.empty()) return 0;
  // Done once before the loop, which then uses score_as_counted() so that the scene is not
  // searched again for each lesson.
  Lesson::ComputeNbEval();
  float sum = 0;
  for (const auto& lesson : lessons) sum += lesson->score_as_counted();
  return sum / static_cast<float>(lessons.size());
}

std::shared_ptr<Lesson> Module::find_lesson(std::string_view id) const {
  const auto found =
      std::ranges::find_if(lessons, [&](const auto& lesson) { return lesson->lessonName == id; });
  return found == lessons.end() ? nullptr : *found;
}

}  // namespace rilobix
