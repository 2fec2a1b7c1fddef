#pragma once

#include "core/records/progress_tree.h"
#include "engine/base/clock.h"

namespace rilobix {

inline constexpr std::string_view kRecordDatePattern = "dd-MM-yyyy HH:mm:ss";
// The finish date of a record that was never stamped.
inline constexpr const char* kEmptyRecordDate = "01-01-0001 00:00:00";
inline std::string record_date_now() { return app_clock().now().format(kRecordDatePattern); }

// One lesson played within a module. A question id looks like "M50_L1_Q3 Qcm": lesson order 1, question
// order 3.
struct lessonHistory {
  // Seconds after which a question counts as played without an answer.
  static constexpr int DurationToMarkAQuestionAsPlayed = 4;

  // The whole seconds from the start of the interval to finishDate; a new interval starts now.
  int updateDuration();
  void setTempStartDateToNow() { tempStartDate = app_clock().now(); }
  void setCurrentQuestion(std::string_view questionID);
  static std::string getQuestionOrder(std::string_view questionID);
  static std::string currentLessonOrder(std::string_view questionID);
  bool doesTheCurrentQuestionChanged(std::string_view questionID, std::string_view lesson_id) const;
  void updateQuestionDuration(int amountToAdd);
  bool canCurrentQuestionBeMarkedAsPlayed() const;
  void addCurrentQuestionToListOfPlayedQuestion();
  void resetQuestionVaribales();
  void encapsulateAllQuestions();

  // Stamps finishDate and credits the interval that ends there to the question on screen.
  void stamp();

  bool isSent = false;
  StoredText lessonName;
  StoredText startDate = kAbsent;
  StoredText finishDate = kEmptyRecordDate;
  float lessonScore = -1;
  StoredList<StoredText> questions;
  StoredText allQuestions;
  int lessonDuration = 0;
  int totalNbreOfActivities = 10;
  StoredText currentQuestionOrder;
  int currentQuestionDuration = 0;
  bool submittedAnAnswerInCurrentQuestion = false;
  // Not stored, so a record read from a file starts its interval at that moment.
  std::shared_ptr<Lesson> lesson;
  DateTime tempStartDate = app_clock().now();

  // A record that starts now.
  static lessonHistory open();

  static constexpr std::string_view kStoredName = "lessonHistory";
  static void members(auto&& visit) {
    visit("isSent", &lessonHistory::isSent);
    visit("lessonName", &lessonHistory::lessonName);
    visit("startDate", &lessonHistory::startDate);
    visit("finishDate", &lessonHistory::finishDate);
    visit("lessonScore", &lessonHistory::lessonScore);
    visit("questions", &lessonHistory::questions);
    visit("allQuestions", &lessonHistory::allQuestions);
    visit("lessonDuration", &lessonHistory::lessonDuration);
    visit("totalNbreOfActivities", &lessonHistory::totalNbreOfActivities);
    visit("currentQuestionOrder", &lessonHistory::currentQuestionOrder);
    visit("currentQuestionDuration", &lessonHistory::currentQuestionDuration);
    visit("submittedAnAnswerInCurrentQuestion", &lessonHistory::submittedAnAnswerInCurrentQuestion);
  }
};

// One module played within a session.
struct moduleHistory {
  bool isSent = false;
  StoredText moduleID;  // the server's
  StoredText moduleName = kAbsent;
  StoredText startTime = kAbsent;
  StoredText finishDate = kAbsent;
  float moduleScore = -1;
  StoredList<lessonHistory> lessons_histories;
  // Not stored.
  std::shared_ptr<Module> module;

  // A record that starts now.
  static moduleHistory open();

  static constexpr std::string_view kStoredName = "moduleHistory";
  static void members(auto&& visit) {
    visit("isSent", &moduleHistory::isSent);
    visit("moduleID", &moduleHistory::moduleID);
    visit("moduleName", &moduleHistory::moduleName);
    visit("startTime", &moduleHistory::startTime);
    visit("finishDate", &moduleHistory::finishDate);
    visit("moduleScore", &moduleHistory::moduleScore);
    visit("lessons_histories", &moduleHistory::lessons_histories);
  }
};

// One play session, from the press of a lesson's start button to its registration in the profile.
struct gamePlaySession {
  bool isSent = false;
  StoredText sessionID;  // the server's
  StoredText userID;     // the server's
  StoredText startTime = kAbsent;
  StoredText finishDate = kEmptyRecordDate;
  StoredList<moduleHistory> modulesPlayed;

  // A session that starts now.
  static gamePlaySession open();

  static constexpr std::string_view kStoredName = "gamePlaySession";
  static void members(auto&& visit) {
    visit("isSent", &gamePlaySession::isSent);
    visit("sessionID", &gamePlaySession::sessionID);
    visit("userID", &gamePlaySession::userID);
    visit("startTime", &gamePlaySession::startTime);
    visit("finishDate", &gamePlaySession::finishDate);
    visit("modulesPlayed", &gamePlaySession::modulesPlayed);
  }
};

// What the session recorder holds between two saves.
struct OpenRecords {
  std::optional<gamePlaySession> currentSession;
  std::optional<moduleHistory> currentModule;
  std::optional<lessonHistory> currentLessonHist;
  std::optional<gamePlaySession> globalSession;  // every session of the profile, merged
  std::optional<gamePlaySession> compact_CurrentSessionValuesAfterLatestUpdateOfGlobalSession;
};

}  // namespace rilobix
