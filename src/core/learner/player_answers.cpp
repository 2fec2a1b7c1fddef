/*
 * Records answers, timing and filed attempts for the learner. An answer goes two ways: into the
 * module, lesson and question tree of the given user, and into the open session history of this
 * object's collector. On entering a question, the counts of the last attempt are filed in the
 * lesson's history and then set to zero. GetLastEval can bring the latest filing back, which
 * keep_earned_counts uses when the new attempt earned nothing.
 */
#include "core/learner/player.h"
#include "engine/base/log.h"

namespace rilobix {
namespace {

// Keys are whole seconds in stored files, so two filings in one second share an entry.
DateTime history_key() {
  const DateTime now = app_clock().now();
  // Taking off the remainder drops the fraction of a second: 12.7 seconds' worth of ticks becomes
  // 12.
  return {now.ticks - now.ticks % DateTime::kTicksPerSecond};
}

template <class Record, class... Args>
std::shared_ptr<Record> or_append(std::shared_ptr<Record> found, std::vector<std::shared_ptr<Record>>& list,
                                  Args&&... args) {
  // The arguments are used only when nothing was found. A new record is shared between the list
  // and the caller, so later changes through the result show in the tree.
  return found ? found : list.emplace_back(std::make_shared<Record>(std::forward<Args>(args)...));
}

// Stops at the largest value instead of overflowing.
void increment(int& count) { count = saturating_add(count, 1); }

}  // namespace

Player::Counts Player::reponse(bool correct, Player& user, const std::string& nomModule,
                               const std::string& nomLesson, const std::string& questionId) {
  // Returns before anything is created, so an answer without a module leaves no nameless record in
  // the tree.
  if (nomModule.empty()) {
    log::error("the answer to \"{}\" has no module and is not recorded", questionId);
    return {0, 0};
  }
  // Each level is looked up first and appended if missing, so the first answer to a question
  // creates the whole path down to it.
  const auto played_module = or_append(user.find_module(nomModule), user.modules, nomModule);
  const auto lesson = or_append(played_module->find_lesson(nomLesson), played_module->lessons, nomLesson);
  const auto question = or_append(lesson->find_eval(questionId), lesson->evals, questionId, 0, 0);
  // Two pairs of counts grow together. The first belongs to the present attempt and is zeroed by
  // ResetReponse; the totals are left alone there and go on growing.
  increment(correct ? question->reponseCorrect : question->reponseFausse);
  increment(correct ? question->totalNumberOfCorrectAnswers : question->totalNumberOfWrongAnswers);
  // Computed after the counts have changed, so that the score includes this answer.
  played_module->score = played_module->ScoreModule();
  lesson->nbReponsesCorrectEtFausses();

  OpenRecords& open = *collector;
  // Usually time_question has opened the history already. These checks cover an answer that
  // arrives without it, and keep what is already open.
  if (!open.currentModule) open.currentModule.emplace(moduleHistory::open()).moduleName = nomModule;
  if (!open.currentModule->module) open.currentModule->module = played_module;
  if (!open.currentLessonHist) open.currentLessonHist.emplace(lessonHistory::open()).lessonName = nomLesson;
  lessonHistory& history = *open.currentLessonHist;
  if (!history.lesson) history.lesson = lesson;
  // A question that is already set stays; moving on to another one is left to time_question, which
  // first deals with the one being left.
  if (history.currentQuestionOrder.empty()) history.setCurrentQuestion(questionId);
  history.submittedAnAnswerInCurrentQuestion = true;
  // This answer alone, not the sums: {1, 0} for right and {0, 1} for wrong.
  return correct ? Counts{1, 0} : Counts{0, 1};
}

void Player::SaveAndResetScoreEval(Player& user, const std::string& nomModule, const std::string& nomLesson,
                                   const std::string& questionId, int totalNbreOfActivities) {
  time_question(nomModule, nomLesson, questionId, totalNbreOfActivities);
  if (const auto question = user.find_eval(nomModule, nomLesson, questionId)) {
    // An attempt without answers, such as one that the learner quit in, would hide the one before it.
    if (question->reponseCorrect != 0 || question->reponseFausse != 0)
      SauverValeurScoreEval(user, nomModule, nomLesson, questionId,
                            {question->reponseCorrect, question->reponseFausse});
    // Must follow the filing, which reads these counts. An attempt with 2 right and 1 wrong is
    // filed as {2, 1}, and the question then starts at {0, 0}.
    ResetReponse(user, nomModule, nomLesson, questionId);
  }
}

void Player::time_question(const std::string& nomModule, const std::string& nomLesson,
                           const std::string& questionId, int totalNbreOfActivities) {
  OpenRecords& open = *collector;
  if (!open.currentModule) open.currentModule = moduleHistory::open();
  // Only an empty name is filled in, so an open module history keeps the name it was opened with.
  if (open.currentModule->moduleName.empty()) open.currentModule->moduleName = nomModule;
  // Moved forward on every call, so the history ends at the last question entered.
  open.currentModule->finishDate = record_date_now();

  if (!open.currentLessonHist) open.currentLessonHist = lessonHistory::open();
  lessonHistory& history = *open.currentLessonHist;
  // The number of activities is taken along with the name, once per lesson history; later calls
  // for other questions don't change it.
  if (history.lessonName.empty()) {
    history.lessonName = nomLesson;
    history.totalNbreOfActivities =
        totalNbreOfActivities < 0 ? currentLessontotalNbreOfActivities : totalNbreOfActivities;
  }
  history.stamp();
  if (history.doesTheCurrentQuestionChanged(questionId, nomLesson)) {
    // The question being left is dealt with before setCurrentQuestion puts the new one in its
    // place.
    if (history.canCurrentQuestionBeMarkedAsPlayed()) {
      history.addCurrentQuestionToListOfPlayedQuestion();
    } else {
      log::info("question is not marked as played!! ");
    }
    history.setCurrentQuestion(questionId);
  }
}

void Player::ResetReponse(Player& user, std::string_view nomModule, std::string_view nomLesson,
                          std::string_view questionId) {
  if (const auto question = user.find_eval(nomModule, nomLesson, questionId))
    question->reponseCorrect = question->reponseFausse = 0;
}

float Player::GetScore(Player& user, std::string_view nomModule, std::string_view nomLesson,
                       std::string_view questionId) {
  const auto question = user.find_eval(nomModule, nomLesson, questionId);
  // A question without a record scores 0, the same as one with nothing right.
  return question ? question->ScoreQuestion() : 0;
}

float Player::Score_Activity(Player& user, std::string_view nomModule, std::string_view nomLesson,
                             std::string_view questionId) {
  return GetScore(user, nomModule, nomLesson, questionId);
}

void Player::GetLastEval(Player& user, std::string_view nomModule, std::string_view nomLesson,
                         std::string_view questionId) {
  const auto question = user.find_eval(nomModule, nomLesson, questionId);
  if (!question) return;
  // An empty optional compares as less than any date, so the first filing of the question is
  // accepted. With filings at 5, 9 and 7, those at 5 and 9 are copied in turn and 7 is skipped,
  // which leaves the counts of 9. Without a filing the counts stay unchanged.
  std::optional<DateTime> latest;
  for (const auto& [filed, copy] : user.find_lesson(nomModule, nomLesson)->historiqueEval) {
    if (copy->QuestionId != questionId || filed < latest) continue;
    latest = filed;
    question->reponseCorrect = copy->reponseCorrect;
    question->reponseFausse = copy->reponseFausse;
  }
}

void Player::SauverValeurScoreLesson(Player& user, std::string_view nomModule, std::string_view nomLesson) {
  if (const auto lesson = user.find_lesson(nomModule, nomLesson))
    user.find_module(nomModule)->historiqueLesson.set(history_key(), lesson);
}

void Player::SauverValeurScoreEval(Player& user, std::string_view nomModule, std::string_view nomLesson,
                                   std::string_view questionId, Counts counts) {
  // Finding the question also shows that its lesson exists, which the next statement relies on.
  if (!user.find_eval(nomModule, nomLesson, questionId)) return;
  // The filing gets an Eval of its own, so zeroing the live question afterwards doesn't change it.
  user.find_lesson(nomModule, nomLesson)
      ->historiqueEval.set(history_key(),
                           std::make_shared<Eval>(std::string(questionId), counts[0], counts[1]));
}

void keep_earned_counts(Player& learner, std::string_view module, std::string_view lesson,
                        std::string_view question) {
  // If the last filing was {3, 1} and the new attempt has 0 right and 2 wrong, the question goes
  // back to {3, 1}. A single right answer is enough to keep the new counts.
  if (learner.GetScore(learner, module, lesson, question) == 0)
    learner.GetLastEval(learner, module, lesson, question);
}

}  // namespace rilobix
