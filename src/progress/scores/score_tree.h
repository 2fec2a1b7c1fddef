#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/records/user_data.h"

namespace rilobix {

// Restates the learner's progress in percent. The tree is built anew whenever somebody asks for it.
struct ScoreTree {
  // A module of the scene list, in capitals, and the number of its lesson scenes.
  struct LessonCount {
    std::string Key;
    int Value = 0;
  };

  // The modules and lessons that were played in a recorded session, in order of their numbers. It first
  // merges the open session into the cumulative one, which saves the profile.
  static std::vector<moduleElement> getPlayerModulesAndLessonsAndQuestionsScores(Player& player);
  // The live learner's whole tree as it stands now, summed under the name of a session.
  static sessionElement getCurrentGlobalSessionE(std::string_view sessionStartDate);
  static void updateOldPlayerModulesAndLessonsAndQuestionsScores(Player& player,
                                                                 std::vector<moduleElement> tree);

  // The date over the time.
  static std::string getFormatedSessionName(std::string_view date);
  static int getScoreSessionCeilPourcentage(int right, int wrong);
  static float getlessonProgress(const lessonHistory& lesson);
  static float getModuleProgress(const moduleElement& scores);
  static std::string getQuestionOrder(std::string_view questionId) {
    return lessonHistory::getQuestionOrder(questionId);
  }
  static std::string getQuestionType(std::string_view questionId);

  static const std::vector<LessonCount>& modulesTotalLessonsCount();
  static void setUpModulesTotalLessonsCount();
  static int getTotalModulesCount() { return static_cast<int>(modulesTotalLessonsCount().size()); }
};

// Adds the right and wrong answers of `part`.
void add_counts(element& sum, const element& part);

// The number of an id such as "M12", whose letter is `letter`. An id that has none sorts last.
int id_number(std::string_view id, std::string_view letter);

}  // namespace rilobix
