/*
 * Builds a tree of modules, lessons and questions with their scores in percent. Scores and answer
 * counts come from the learner's live modules, while durations and progress come from the
 * cumulative session, into which the open session is merged first. Figures are summed upwards,
 * from lessons to modules and from modules to one session record. Progress is measured against the
 * lessons found in the scene list, whose counts are kept in the shared progress state after the
 * first use.
 */
#include "progress/scores/score_tree.h"

#include <climits>
#include <cmath>

#include "core/learner/player.h"
#include "core/lesson/scene_name.h"
#include "core/records/find_named.h"
#include "engine/base/log.h"
#include "engine/base/regex.h"
#include "engine/base/text.h"
#include "engine/scene/scenes.h"
#include "progress/progress_state.h"
#include "progress/sessions/data_collector.h"

namespace rilobix {
namespace {

constexpr float kPercent = 100;

using LessonCounts = std::vector<ScoreTree::LessonCount>;

// Stable, so that elements with equal numbers, among them those without a number, keep their
// order.
template <class Element>
void sort_by_number(std::vector<Element>& elements, std::string_view letter) {
  std::ranges::stable_sort(elements, {}, [&](const Element& each) { return id_number(each.name, letter); });
}

lessonElement score_lesson(const Lesson& lesson, const lessonHistory& played) {
  lessonElement scores(lesson.lessonName, lesson.score_as_counted() * kPercent,
                       lesson.getTotalNumberOfCorrectAnswers(), lesson.getTotalNumberOfWrongAnswers());
  scores.lessonDuration = static_cast<float>(played.lessonDuration);
  scores.lessonProgress = ScoreTree::getlessonProgress(played);
  for (const auto& eval : lesson.evals) {
    scores.questionsElements.emplace_back("P" + ScoreTree::getQuestionOrder(eval->QuestionId),
                                          ScoreTree::getQuestionType(eval->QuestionId),
                                          eval->getGlobalQuestionScore() * kPercent,
                                          eval->totalNumberOfCorrectAnswers, eval->totalNumberOfWrongAnswers);
  }
  sort_by_number(scores.questionsElements, "P");
  return scores;
}

// The score covers all the module's lessons; the other figures only those that a session recorded.
moduleElement score_module(const Module& progress, const moduleHistory& played) {
  moduleElement scores(progress.nomModule, progress.ScoreModule() * kPercent);
  for (const auto& lesson : progress.lessons) {
    // A lesson without a record is left out of the tree, though ScoreModule() above has covered
    // it.
    const lessonHistory* record =
        find_named(played.lessons_histories, &lessonHistory::lessonName, lesson->lessonName);
    if (!record) continue;
    const lessonElement& added = scores.lessonsElements.emplace_back(score_lesson(*lesson, *record));
    add_counts(scores, added);
    scores.moduleDuration += added.lessonDuration;
  }
  // Has to follow the loop, since it reads the progress of the lessons collected there.
  scores.moduleProgress = ScoreTree::getModuleProgress(scores);
  sort_by_number(scores.lessonsElements, "L");
  return scores;
}

}  // namespace

// The counts stop at the limit of their type instead of overflowing.
void add_counts(element& sum, const element& part) {
  sum.nbreCorrectAnswers = saturating_add(sum.nbreCorrectAnswers, part.nbreCorrectAnswers);
  sum.nbreWrongAnswers = saturating_add(sum.nbreWrongAnswers, part.nbreWrongAnswers);
}

// The id is put in capitals before the letter is removed, so `letter` must be a capital: "m12"
// with "M" gives 12.
int id_number(std::string_view id, std::string_view letter) {
  return text::parse_int(text::replace(text::upper(id), letter, "")).value_or(INT_MAX);
}

// Needs a player with a collector. Modules that have no lessons, or no record in the cumulative
// session, are left out.
std::vector<moduleElement> ScoreTree::getPlayerModulesAndLessonsAndQuestionsScores(Player& player) {
  // Comes first, or what was played in the open session would be missing from the records read
  // below.
  dataCollector::updateGlobalSessionData(player);
  const std::optional<gamePlaySession>& total = player.collector->globalSession;
  std::vector<moduleElement> tree;
  for (const auto& progress : player.modules) {
    if (progress->lessons.empty()) continue;
    if (const moduleHistory* played =
            total ? find_named(total->modulesPlayed, &moduleHistory::moduleName, progress->nomModule)
                  : nullptr) {
      tree.push_back(score_module(*progress, *played));
    } else {
      log::info("*****************************");
    }
  }
  sort_by_number(tree, "M");
  return tree;
}

// Works on the live learner, who must exist. Progress is spread over the modules of the scene
// list, played or not: with 4 modules, two of them at 50 and 100, it is 12.5 + 25 = 37.5.
sessionElement ScoreTree::getCurrentGlobalSessionE(std::string_view sessionStartDate) {
  const auto modules = static_cast<float>(getTotalModulesCount());
  sessionElement session(getFormatedSessionName(sessionStartDate));
  for (const moduleElement& scores : getPlayerModulesAndLessonsAndQuestionsScores(*Player::self())) {
    add_counts(session, scores);
    session.sessionDuration += scores.moduleDuration;
    if (modules > 0) session.sessionProgress += scores.moduleProgress / modules;
  }
  // Computed from the summed answers, so a module with many answers weighs more than one with few.
  session.score = static_cast<float>(
      getScoreSessionCeilPourcentage(session.nbreCorrectAnswers, session.nbreWrongAnswers));
  return session;
}

void ScoreTree::updateOldPlayerModulesAndLessonsAndQuestionsScores(Player& player,
                                                                   std::vector<moduleElement> tree) {
  player.oldPlayerModulesAndLessonsAndQuestionsScores = std::move(tree);
}

std::string ScoreTree::getFormatedSessionName(std::string_view date) {
  return text::replace(date, " ", "\n");
}

// Rounds up: 2 right and 1 wrong give 66.7, hence 67. No right answer gives 0, which also keeps 0
// / 0 out. The sum is made in floats and so cannot overflow an int.
int ScoreTree::getScoreSessionCeilPourcentage(int right, int wrong) {
  if (right <= 0 || wrong < 0) return 0;
  return static_cast<int>(std::ceil(kPercent * static_cast<float>(right) /
                                    (static_cast<float>(right) + static_cast<float>(wrong))));
}

// With 10 activities 8 are needed, so 3 played questions give 37.5, rounded up to 38.
float ScoreTree::getlessonProgress(const lessonHistory& lesson) {
  // A lesson's last two steps, its result and its satisfaction question, need not be played.
  const float needed = static_cast<float>(lesson.totalNbreOfActivities) - 2;
  // Exactly two activities would mean a division by zero. With fewer, the quotient is not positive
  // and the clamp below makes it 0.
  if (needed == 0) return kPercent;
  return std::ceil(
      std::clamp(static_cast<float>(lesson.questions.size()) / needed * kPercent, 0.0f, kPercent));
}

// Listed lessons that were not played count as 0: lessons at 100 and 50 in a module of 4 give 150
// / 4 = 37.5, hence 38. A module missing from the scene list is divided by its recorded lessons
// instead.
float ScoreTree::getModuleProgress(const moduleElement& scores) {
  float sum = 0;
  for (const lessonElement& lesson : scores.lessonsElements) sum += lesson.lessonProgress;
  const LessonCount* listed =
      find_named(modulesTotalLessonsCount(), &LessonCount::Key, text::upper(scores.name));
  if (listed) {
    log::debug("{} __> {} lessons ", scores.name, listed->Value);
  } else {
    log::error("error occured getting the totalCountOfLessons of the module {} ", scores.name);
  }
  const float lessons =
      listed ? static_cast<float>(listed->Value) : static_cast<float>(scores.lessonsElements.size());
  return lessons == 0 ? 0 : std::ceil(sum / lessons);
}

// Returns what stands between the first and the second blank, or up to the end if there is no
// second: "a bc d" gives "bc". An id without a blank gives an empty text.
std::string ScoreTree::getQuestionType(std::string_view questionId) {
  const std::u32string id = text::decode(questionId);
  const auto blank = std::ranges::find_if(id, text::is_space);
  return blank == id.end() ? ""
                           : text::encode({blank + 1, std::find_if(blank + 1, id.end(), text::is_space)});
}

// The list is filled on first use. The reference points into the shared state, and
// setUpModulesTotalLessonsCount() clears and refills that same list.
const LessonCounts& ScoreTree::modulesTotalLessonsCount() {
  if (progress_state().lesson_counts.empty()) setUpModulesTotalLessonsCount();
  return progress_state().lesson_counts;
}

void ScoreTree::setUpModulesTotalLessonsCount() {
  static const Regex kLessonScene(R"(M\d*_L\d*)", Regex::Case::ignored);
  LessonCounts& counts = progress_state().lesson_counts;
  counts.clear();
  for (const std::string& scene : scenes().build_list()) {
    if (!kLessonScene.found_in(scene)) continue;
    const std::string id = text::upper(SceneName::of(scene).module);
    LessonCount* known = find_named(counts, &LessonCount::Key, id);
    // A new module starts at 0 and is raised to 1 at once. Two scenes of module "M1" and one of
    // "M2" leave the counts 2 and 1.
    ++(known ? *known : counts.emplace_back(LessonCount{id})).Value;
  }
}

}  // namespace rilobix
