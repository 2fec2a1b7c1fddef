/*
 * Times a lesson in play and collects the questions that were played in it. stamp() ends the
 * running interval and credits its seconds to the current question.
 * addCurrentQuestionToListOfPlayedQuestion() then moves that question's order and seconds into the
 * lesson and clears the question's fields, so a stamp has to come first for the last seconds to
 * count.
 */
#include "core/records/session_records.h"

#include <climits>

#include "engine/base/log.h"
#include "engine/base/text.h"

namespace rilobix {
namespace {

// The "_" parts of the id's first word, when it has the three that a question needs.
std::optional<std::vector<std::string>> id_parts(std::string_view question_id) {
  std::u32string word = text::decode(question_id);
  // "M50_L1_Q3 Qcm" is cut to "M50_L1_Q3" and gives M50, L1 and Q3. Without a space nothing is
  // cut, and parts after the third are ignored.
  word.erase(std::ranges::find_if(word, text::is_space), word.end());
  std::vector<std::string> parts = text::split(text::encode(word), "_");
  return parts.size() < 3 ? std::nullopt : std::optional(std::move(parts));
}

}  // namespace

lessonHistory lessonHistory::open() { return {.startDate = record_date_now()}; }
moduleHistory moduleHistory::open() {
  return {.startTime = record_date_now(), .finishDate = record_date_now()};
}
gamePlaySession gamePlaySession::open() { return {.startTime = record_date_now()}; }

int lessonHistory::updateDuration() {
  const auto finish = DateTime::parse(finishDate, kRecordDatePattern);
  if (!finish) {
    log::info("error occured parsing the date time");
    // tempStartDate stays as it was, so the next call that can parse its date still counts this
    // time.
    return 0;
  }
  // A device clock that was set back must not take time away.
  const double seconds = std::clamp<double>(finish->seconds_since(tempStartDate), 0, INT_MAX);
  // Without a new start, a second stamp would credit the same seconds again.
  setTempStartDateToNow();
  return static_cast<int>(seconds);
}

void lessonHistory::stamp() {
  // This goes first, because updateDuration() reads the end of the interval back from finishDate.
  finishDate = record_date_now();
  updateQuestionDuration(updateDuration());
}

void lessonHistory::setCurrentQuestion(std::string_view questionID) {
  // Seconds of the previous question that were not yet added to the lesson are dropped here. The
  // running interval is not restarted.
  resetQuestionVaribales();
  currentQuestionOrder = getQuestionOrder(questionID);
}

std::string lessonHistory::getQuestionOrder(std::string_view questionID) {
  const auto parts = id_parts(questionID);
  if (!parts) return "";
  // Dropping the prefix letter turns "Q3" into "3".
  std::string order = text::substring((*parts)[2], 1);
  log::debug("question ID = {}", order);
  return order;
}

std::string lessonHistory::currentLessonOrder(std::string_view questionID) {
  const auto parts = id_parts(questionID);
  return parts ? text::substring((*parts)[1], 1) : "";
}

bool lessonHistory::doesTheCurrentQuestionChanged(std::string_view questionID,
                                                  std::string_view lesson_id) const {
  // The module part is not compared: with lesson "L1" and current order "3", both M50_L1_Q3 and
  // M51_L1_Q3 count as unchanged.
  return currentLessonOrder(questionID) != text::substring(lesson_id, 1) ||
         getQuestionOrder(questionID) != currentQuestionOrder;
}

void lessonHistory::updateQuestionDuration(int amountToAdd) {
  currentQuestionDuration = saturating_add(currentQuestionDuration, amountToAdd);
}

bool lessonHistory::canCurrentQuestionBeMarkedAsPlayed() const {
  // Without an answer, 3 credited seconds are too few and 4 are enough.
  return submittedAnAnswerInCurrentQuestion || currentQuestionDuration >= DurationToMarkAQuestionAsPlayed;
}

void lessonHistory::addCurrentQuestionToListOfPlayedQuestion() {
  // There is no check for duplicates, so a question that is played again is listed again.
  questions.push_back(currentQuestionOrder);
  lessonDuration = saturating_add(lessonDuration, currentQuestionDuration);
  resetQuestionVaribales();
}

void lessonHistory::resetQuestionVaribales() {
  currentQuestionOrder = "";
  currentQuestionDuration = 0;
  submittedAnAnswerInCurrentQuestion = false;
}

void lessonHistory::encapsulateAllQuestions() {
  // Without played questions the earlier text is kept.
  if (questions.empty()) return;
  allQuestions = "";
  for (const std::string& question : questions) allQuestions += question + ";";
  // Orders "1" and "2" give "1;2;" and then "1;2". If every order is empty, the search finds
  // nothing, npos + 1 wraps to 0 and the whole text is erased.
  allQuestions.erase(allQuestions.find_last_not_of(';') + 1);
  allQuestions.erase(0, allQuestions.find_first_not_of(';'));
}

}  // namespace rilobix
