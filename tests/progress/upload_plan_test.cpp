#include <gmock/gmock.h>

#include "core/save/upload_journal.h"
#include "progress/upload/session_log.h"

namespace rilobix {
namespace {

using Kind = SessionStep::Kind;
using UploadJournal::Mark;

gamePlaySession session_of(const std::string& start, std::vector<std::vector<bool>> lessons_sent) {
  gamePlaySession session;
  session.startTime = start;
  session.finishDate = start;
  for (std::size_t m = 0; m < lessons_sent.size(); ++m) {
    moduleHistory& played = session.modulesPlayed.emplace_back();
    played.moduleName = "M" + std::to_string(m + 1);
    played.startTime = start;
    for (std::size_t l = 0; l < lessons_sent[m].size(); ++l) {
      lessonHistory& lesson = played.lessons_histories.emplace_back();
      lesson.lessonName = "L" + std::to_string(l + 1);
      lesson.startDate = start;
      lesson.isSent = lessons_sent[m][l];
    }
  }
  return session;
}

// The session's ids, and a module's, as a reply gives them.
gamePlaySession& sent(gamePlaySession& session) {
  session.isSent = true;
  session.sessionID = "s1";
  session.userID = "7";
  return session;
}
moduleHistory& sent(moduleHistory& played) {
  played.isSent = true;
  played.moduleID = "m1";
  return played;
}

// What the session log still owes the server, from the records' marks and the refusals of the run so far.
TEST(UploadPlan, TheNextStepIsTheFirstRecordThatIsOwedAndNotHeldBack) {
  std::vector<gamePlaySession> two = {session_of("A", {{false, false}, {false}}), session_of("B", {{false}})};
  EXPECT_EQ(next_session_step(two, {}), (SessionStep{Kind::session, 0}));
  sent(two[0]);
  EXPECT_EQ(next_session_step(two, {}), (SessionStep{Kind::module, 0, 0}));
  sent(two[0].modulesPlayed[0]);
  EXPECT_EQ(next_session_step(two, {}), (SessionStep{Kind::lesson, 0, 0, 0}));
  two[0].modulesPlayed[0].lessons_histories[0].isSent = true;
  EXPECT_EQ(next_session_step(two, {}), (SessionStep{Kind::lesson, 0, 0, 1}));

  const struct {
    const char* refused;
    SessionStep step;
    std::optional<SessionStep> next;
  } refusals[] = {
      {"a lesson: the rest of its module waits", {Kind::lesson, 0, 0, 1}, SessionStep{Kind::module, 0, 1}},
      {"a module: the rest of its session waits", {Kind::module, 0, 0}, SessionStep{Kind::session, 1}},
      {"a session: those after it wait", {Kind::session, 0}, std::nullopt},
  };
  for (const auto& [refused, step, next] : refusals) {
    SessionsHeldBack held;
    hold_back(two, step, held);
    EXPECT_EQ(next_session_step(two, held), next) << refused;
  }

  // A session without its ids has nothing that can be sent below it.
  two[0].userID = "";
  EXPECT_EQ(next_session_step(two, {}), (SessionStep{Kind::session, 1}));
  std::vector<gamePlaySession> done = {session_of("A", {{true}})};
  sent(done[0]);
  sent(done[0].modulesPlayed[0]);
  EXPECT_EQ(next_session_step(done, {}), std::nullopt);
}

// The journal as a kill or a damaged disk leaves it: what is whole is read up to the first line that is not,
// and folding it twice changes nothing.
TEST(UploadJournal, ReadsTheMarksUpToALineThatIsCutOrDamaged) {
  const Mark session({std::string(UploadJournal::kSession), "A", "A", "s\t1\n%", "7"});
  const Mark module({std::string(UploadJournal::kModule), "A", "A", "M1", "A", "m1"});
  const Mark lesson({std::string(UploadJournal::kLesson), "A", "A", "M1", "A", "L1", "A"});
  const std::string whole = encode(session) + encode(module) + encode(lesson);
  EXPECT_THAT(UploadJournal::decode(whole), testing::ElementsAre(session, module, lesson));
  const std::string two = encode(session) + encode(module);
  std::string damaged = whole;
  damaged[two.size() + 10] ^= 1;
  const struct {
    const char* what;
    std::string bytes;
    std::size_t marks;
  } cases[] = {
      {"cut in its last line", whole.substr(0, whole.size() - 3), 2},
      {"its last line without its end", whole.substr(0, whole.size() - 1), 2},
      {"a byte of its last line changed", damaged, 2},
      {"a line of another kind", two + "lesson\t12345678\n" + encode(lesson), 2},
      {"garbage", "\x01\xff\n\t\t\n", 0},
      {"empty", "", 0},
  };
  for (const auto& [what, bytes, marks] : cases)
    EXPECT_EQ(UploadJournal::decode(bytes).size(), marks) << what;

  UserData profile;
  profile.sessions = {session_of("A", {{false, false}})};
  for (int fold = 0; fold < 2; ++fold) {
    UploadJournal::fold(UploadJournal::decode(whole), profile);
    const gamePlaySession& folded = profile.sessions[0];
    EXPECT_TRUE(folded.isSent);
    EXPECT_EQ(std::string(folded.sessionID), "s\t1\n%");
    EXPECT_EQ(std::string(folded.modulesPlayed[0].moduleID), "m1");
    EXPECT_TRUE(folded.modulesPlayed[0].lessons_histories[0].isSent);
    EXPECT_FALSE(folded.modulesPlayed[0].lessons_histories[1].isSent) << "a mark names one record";
  }
}

// The score tree's marks: a module at once, a lesson with the activities accepted since its user id came, and
// a lesson whose activities are still owed only in the journal, with that user id.
TEST(UploadJournal, FoldsTheScoresThatTheServerHoldsAndKeepsWhatIsOwed) {
  moduleElement module;
  module.name = "M1";
  module.score = 0.1f;
  module.moduleProgress = 1e-40f;
  lessonElement lesson;
  lesson.name = "L1";
  lesson.nbreCorrectAnswers = -1;
  questionElement activity;
  activity.name = "P1";
  activity.score = 2.5f;
  const auto score = [](std::string_view kind, std::vector<std::string> fields) {
    fields.insert(fields.begin(), std::string(kind));
    return Mark(std::move(fields));
  };
  const std::vector<Mark> marks = {
      score(UploadJournal::kScoreModule, {"M1", UploadJournal::figures(module)}),
      score(UploadJournal::kScoreLessonOwing, {"M1", "L1", UploadJournal::figures(lesson), "7"}),
      score(UploadJournal::kScoreActivity, {"M1", "L1", "P1", UploadJournal::figures(activity), "Qcm"}),
      score(UploadJournal::kScoreLesson, {"M1", "L1", UploadJournal::figures(lesson)}),
      score(UploadJournal::kScoreLessonOwing, {"M1", "L2", UploadJournal::figures(lesson), "7"}),
      score(UploadJournal::kScoreActivity, {"M1", "L2", "P1", UploadJournal::figures(activity), "Qcm"}),
  };
  EXPECT_EQ(UploadJournal::decode(encode(marks[1]) + encode(marks[2])), (std::vector{marks[1], marks[2]}));
  UserData profile;
  UploadJournal::fold(marks, profile);
  const auto& sent = profile.oldPlayerModulesAndLessonsAndQuestionsScores;
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].score, 0.1f);
  EXPECT_EQ(sent[0].moduleProgress, 1e-40f);
  ASSERT_EQ(sent[0].lessonsElements.size(), 1u) << "L2's activities are still owed";
  EXPECT_EQ(sent[0].lessonsElements[0].nbreCorrectAnswers, -1);
  ASSERT_EQ(sent[0].lessonsElements[0].questionsElements.size(), 1u);
  EXPECT_EQ(sent[0].lessonsElements[0].questionsElements[0].score, 2.5f);
  EXPECT_EQ(std::string(sent[0].lessonsElements[0].questionsElements[0].questionType), "Qcm");
  EXPECT_EQ(UploadJournal::owing(marks), (std::vector{marks[4], marks[5]}));
}

}  // namespace
}  // namespace rilobix
