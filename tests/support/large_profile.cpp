/*
 * Builds one learner's records in memory, or decodes them from a file when the setting names one.
 * A single History fills the modules first and the sessions after them. Its clock moves on with
 * each date it hands out, so the order of the calls decides the dates, and the fixed start makes
 * them the same in each run.
 */
#include "support/large_profile.h"

#include <fmt/core.h>

#include "core/save/profile_codec.h"
#include "engine/base/files.h"
#include "engine/base/settings.h"

namespace rilobix {
namespace {

constexpr int kModules = 22;
constexpr int kLessons = 8;
constexpr int kQuestions = 7;
constexpr int kSessions = 100;

class History {
 public:
  void add_module(UserData& user, int number) {
    Module& played = *user.modules.emplace_back(std::make_shared<Module>(fmt::format("M{}", number)));
    // The older flat score list grows in step with the module tree, under the same module and
    // lesson names.
    moduleElement& scores =
        user.oldPlayerModulesAndLessonsAndQuestionsScores.emplace_back(played.nomModule, 50);
    for (int l = 1; l <= kLessons; ++l) {
      const auto lesson = played.lessons.emplace_back(std::make_shared<Lesson>(fmt::format("L{}", l)));
      lessonElement& lesson_scores = scores.lessonsElements.emplace_back(lesson->lessonName, 50, 7, 7);
      lesson->NbEvals = kQuestions;
      played.historiqueLesson.set(tick(), lesson);
      for (int q = 1; q <= kQuestions; ++q) {
        // For module 1, lesson 1, question 1 the two numbers are 1 + 1 % 2 = 2 and (1 + 1 * 1) % 3
        // = 2, so the scores vary without chance.
        const Eval attempt(fmt::format("M{}_L{}_P{} Qcm", number, l, q), 1 + q % 2, (number + l * q) % 3);
        // This copy alone gets the totals set below; the history entries are copied from the
        // untouched `attempt`.
        Eval& eval = *lesson->evals.emplace_back(std::make_shared<Eval>(attempt));
        eval.totalNumberOfCorrectAnswers = 3 + l;
        eval.totalNumberOfWrongAnswers = (number + q) % 6;
        for (int copy = 0; copy < 3; ++copy)
          lesson->historiqueEval.set(tick(), std::make_shared<Eval>(attempt));
        lesson_scores.questionsElements.emplace_back(fmt::format("P{}", q), "Qcm", 50, 1, 1);
      }
    }
  }

  gamePlaySession session(int modules) {
    gamePlaySession played{.startTime = date()};
    for (int m = 1; m <= modules; ++m) {
      moduleHistory visit{.moduleName = fmt::format("M{}", m), .startTime = date(), .moduleScore = 0.5f};
      for (int l = 1; l <= kLessons; ++l) {
        // Braced initialisers run in order, so startDate is one tick before finishDate. The
        // duration is not taken from them: lesson 3 of module 2 gets 40 * 3 + 2 = 122.
        visit.lessons_histories.push_back({.lessonName = fmt::format("L{}", l),
                                           .startDate = date(),
                                           .finishDate = date(),
                                           .lessonScore = 0.5f,
                                           .questions = {"1", "2", "4"},
                                           .allQuestions = "1;2;4",
                                           .lessonDuration = 40 * l + m});
      }
      visit.finishDate = date();
      played.modulesPlayed.push_back(std::move(visit));
    }
    played.finishDate = date();
    return played;
  }

 private:
  // Moves the clock before returning it, so the first date is 09:31:40 and no two are equal, which
  // keeps the history entries on separate times.
  DateTime tick() { return now_ = now_.plus_seconds(1900); }
  std::string date() { return tick().format(kRecordDatePattern); }

  DateTime now_ = DateTime::from_civil(2024, 3, 5, 9);
};

}  // namespace

UserData large_profile() {
  // An empty setting counts as none.
  if (const std::string file = setting("RILOBIX_LARGE_PROFILE"); !file.empty())
    return decode_profile(files::read(file));
  UserData user;
  user.playerName = "large";
  user.languageApp = "en-GB";
  History history;
  for (int number = 1; number <= kModules; ++number) history.add_module(user, number);
  for (int i = 0; i < kSessions; ++i) {
    // A copy, so that the session keeps the spaces in its own start time.
    std::string name = user.sessions.emplace_back(history.session(1)).startTime;
    std::ranges::replace(name, ' ', '\n');
    // i * 37 % 70 is worked out from left to right: i = 2 gives 74 % 70 = 4, so 34. The values
    // stay within 30 to 99.
    user.oldSessionsElements.emplace_back(name, 30 + i * 37 % 70, 40, 12, i, 90 * i);
  }
  user.globalSession = history.session(kModules);
  return user;
}

}  // namespace rilobix
