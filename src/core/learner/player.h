#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/learner/session_recorder.h"
#include "core/records/user_data.h"

namespace rilobix {

class LanguageRegistry;

// Which graph the statistics scene shows.
enum class graphCallType { generalCall, fromModuleCall, fromLessonCall };

// The learner who is using the app: the loaded profile and the operations on its progress. None of the answer
// operations saves. They count in the tree of `user`, and time the question in this object's recorder.
class Player : public Component, public Profile {
 public:
  // How many right and how many wrong answers.
  using Counts = std::array<int, 2>;

  static Ref<Player> self();

  // False when there is no readable file of that name; then nothing changes. A learner that is `unsaved` is
  // saved first, and stays as it is while that fails when it is the one named.
  bool LoadPlayerByName(std::string name);
  // Makes the language named by languageApp current, and saves when there is one.
  void changeLangue();
  // Whether this learner has a save file, or one that the disk refused.
  bool is_stored() const;
  // The last save of this learner was refused, so what it holds is newer than its file. The quit saves again.
  bool unsaved() const;
  // Becomes a new learner without a file, with nothing left of the previous one.
  void reset();

  Counts reponse(bool correct, Player& user, const std::string& nomModule, const std::string& nomLesson,
                 const std::string& questionId);
  // On entering a question: files its counts under the present time, unless it has none, and starts a new
  // attempt. A negative number of activities stands for currentLessontotalNbreOfActivities.
  void SaveAndResetScoreEval(Player& user, const std::string& nomModule, const std::string& nomLesson,
                             const std::string& questionId, int totalNbreOfActivities);
  // The part of that which concerns the play session: its time now goes to this question.
  void time_question(const std::string& nomModule, const std::string& nomLesson,
                     const std::string& questionId, int totalNbreOfActivities);
  void ResetReponse(Player& user, std::string_view nomModule, std::string_view nomLesson,
                    std::string_view questionId);
  float GetScore(Player& user, std::string_view nomModule, std::string_view nomLesson,
                 std::string_view questionId);
  float Score_Activity(Player& user, std::string_view nomModule, std::string_view nomLesson,
                       std::string_view questionId);
  // Brings back the counts that were filed last.
  void GetLastEval(Player& user, std::string_view nomModule, std::string_view nomLesson,
                   std::string_view questionId);
  void SauverValeurScoreLesson(Player& user, std::string_view nomModule, std::string_view nomLesson);
  void SauverValeurScoreEval(Player& user, std::string_view nomModule, std::string_view nomLesson,
                             std::string_view questionId, Counts counts);

  Ref<SessionRecorder> collector;
  Ref<LanguageRegistry> SupportedLanguage;
  // The save file that this learner came from or went to, the only existing one that a save may replace.
  std::optional<std::string> stored_as;

  graphCallType currentGraphCallType = graphCallType::generalCall;
  std::string nameOfTheSelectedModuleFromModulesMenu;
  std::string nameOfLessonThatisCurrentllyPlayed;
  int currentLessontotalNbreOfActivities = 10;
  double actualtime = 0;
  // Answers of the timeline exercises, by lesson part id and "_c" or "_w".
  std::map<std::string, int> eval;

  static void describe(Type<Player>& type);

 private:
  void on_create() override;
  void on_app_quit() override;
  // Makes the language named by languageApp current.
  bool take_language();
};

// For a question that is left: when its attempt holds nothing right, the counts filed last come back, so that
// passing a question over, or looking at it again, never costs what it had earned.
void keep_earned_counts(Player& learner, std::string_view module, std::string_view lesson,
                        std::string_view question);

}  // namespace rilobix
