#pragma once

#include "core/records/stored.h"
#include "engine/base/date_time.h"

namespace rilobix {

// The counts of one question.
struct Eval {
  Eval() = default;
  Eval(std::string question_id, int right, int wrong)
      : reponseCorrect(right), reponseFausse(wrong), QuestionId(std::move(question_id)) {}

  // The share of right answers in the current attempt, and in all attempts; 0 without any.
  float ScoreQuestion() const;
  float getGlobalQuestionScore() const;

  int totalNumberOfCorrectAnswers = 0;
  int totalNumberOfWrongAnswers = 0;
  int reponseCorrect = 0;
  int reponseFausse = 0;
  StoredText QuestionId = kAbsent;

  static constexpr std::string_view kStoredName = "Eval";
  static void members(auto&& visit) {
    visit("totalNumberOfCorrectAnswers", &Eval::totalNumberOfCorrectAnswers);
    visit("totalNumberOfWrongAnswers", &Eval::totalNumberOfWrongAnswers);
    visit("reponseCorrect", &Eval::reponseCorrect);
    visit("reponseFausse", &Eval::reponseFausse);
    visit("QuestionId", &Eval::QuestionId);
  }
};

// The progress of one lesson.
struct Lesson {
  Lesson() = default;
  explicit Lesson(std::string id) : lessonName(std::move(id)) {}

  // Recounts NbEvals of the learner's record for the active scene, whichever record that is.
  static void ComputeNbEval();
  // The sum of the question scores over NbEvals, after a recount. It can exceed 1.
  float ScoreLesson() const;
  // The same without the recount, for callers that score many lessons and recount once.
  float score_as_counted() const;
  void nbReponsesCorrectEtFausses();
  int getTotalNumberOfCorrectAnswers() const;
  int getTotalNumberOfWrongAnswers() const;
  std::shared_ptr<Eval> find_eval(std::string_view question_id) const;

  StoredText lessonName = kAbsent;
  StoredList<std::shared_ptr<Eval>> evals;
  int NbEvals = 0;  // scorable exercises in the lesson's scene when it was last played
  StoredMap<DateTime, Eval> historiqueEval;  // copies
  // Not stored: 0 after a load until the next answer.
  int nbReponsesCorrect = 0;
  int nbReponsesFausse = 0;

  static constexpr std::string_view kStoredName = "Lesson";
  static void members(auto&& visit) {
    visit("lessonName", &Lesson::lessonName);
    visit("evals", &Lesson::evals);
    visit("NbEvals", &Lesson::NbEvals);
    visit("historiqueEval", &Lesson::historiqueEval);
  }
};

// The self-evaluation counts of one question.
struct FeedBack {
  FeedBack() = default;
  FeedBack(int good, int bad, std::string text)
      : badFeedBack(bad), goodFeedBack(good), description(std::move(text)) {}

  int badFeedBack = 0;
  int goodFeedBack = 0;
  StoredText description;

  static constexpr std::string_view kStoredName = "Assets.FeedBack";
  static void members(auto&& visit) {
    visit("badFeedBack", &FeedBack::badFeedBack);
    visit("goodFeedBack", &FeedBack::goodFeedBack);
    visit("description", &FeedBack::description);
  }
};

// The progress of one module.
struct Module {
  Module() = default;
  explicit Module(std::string id) : nomModule(std::move(id)) {}

  // The mean score of the lessons that have a record.
  float ScoreModule() const;
  std::shared_ptr<Lesson> find_lesson(std::string_view id) const;

  int nbr = 0;
  StoredText nomModule = kAbsent;
  float score = 0;  // ScoreModule() as of the last answer
  StoredList<std::shared_ptr<Lesson>> lessons;
  StoredMap<DateTime, Lesson> historiqueLesson;  // the records of `lessons` themselves
  StoredMap<std::string, FeedBack> feedBack;

  static constexpr std::string_view kStoredName = "Database.Module";
  static void members(auto&& visit) {
    visit("nbr", &Module::nbr);
    visit("nomModule", &Module::nomModule);
    visit("score", &Module::score);
    visit("lessons", &Module::lessons);
    visit("historiqueLesson", &Module::historiqueLesson);
    visit("feedBack", &Module::feedBack);
  }
};

// Counts come from files, so sums stop at the limits of an int instead of overflowing.
int saturating_add(int a, int b);

// The whole stars of a score: 3 from 1, 2 from 0.66 and 1 from 0.33. A score that is exactly a limit may come
// out of float arithmetic a rounding below it (the mean of 1 and 0.32 does), and still reaches it.
int whole_stars(float score);

}  // namespace rilobix
