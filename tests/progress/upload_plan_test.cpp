/*
 * Checks what is still to be uploaded and how that is recovered after a stop: which session or
 * score record goes next, what a refusal holds back, and how journal lines are read and folded
 * into a profile. The planning tests give next_session_step and next_score_step plain records,
 * marks and a held-back set, and compare the step that comes back, so no request is made. The
 * journal tests encode marks, decode them whole or damaged, and fold them into a UserData. Score
 * planning and the journal share figures(), whose text in a mark shows whether a node still has
 * the values that were accepted.
 */
#include <gmock/gmock.h>

#include "core/save/upload_journal.h"
#include "engine/base/base_state.h"
#include "progress/upload/score_changes.h"
#include "progress/upload/session_log.h"

namespace rilobix {
namespace {

using Kind = SessionStep::Kind;
using UploadJournal::Mark;

// The outer list gives the modules and the inner flags their lessons' isSent: {{false, false},
// {false}} makes M1 with L1 and L2, and M2 with L1. The session and its modules keep their default
// marks and ids until sent() sets them. One string serves as every date, so journal marks can name
// these records by it.
gamePlaySession session_of(const std::string& start, std::vector<std::vector<bool>> lessons_sent) {
  gamePlaySession session;
  session.startTime = start;
  session.finishDate = start;
  for (std::size_t m = 0; m < lessons_sent.size(); ++m) {
    // The reference stays valid while lessons are added, since only the inner vector grows until
    // the next module.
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
  // The ids are set together with the mark because a session that is marked but has no user id is
  // passed over with all its modules.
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
  const Installed<BaseState> base;
  std::vector<gamePlaySession> two = {session_of("A", {{false, false}, {false}}), session_of("B", {{false}})};
  EXPECT_EQ(next_session_step(two, {}), (SessionStep{Kind::session, 0}));
  sent(two[0]);
  EXPECT_EQ(next_session_step(two, {}), (SessionStep{Kind::module, 0, 0}));
  sent(two[0].modulesPlayed[0]);
  EXPECT_EQ(next_session_step(two, {}), (SessionStep{Kind::lesson, 0, 0, 0}));
  two[0].modulesPlayed[0].lessons_histories[0].isSent = true;
  EXPECT_EQ(next_session_step(two, {}), (SessionStep{Kind::lesson, 0, 0, 1}));

  // Each row starts from the same state: session A, its M1 and that module's L1 are sent, while
  // L2, M2 and session B are owed. Refusing M1 therefore holds back M2 as well, and the next step
  // is session B.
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
    // A fresh set for each row keeps one refusal from adding to the next.
    SessionsHeldBack held;
    hold_back(two, step, held);
    EXPECT_EQ(next_session_step(two, held), next) << refused;
  }

  // A session without its ids has nothing that can be sent below it.
  two[0].userID = "";
  // Session A still has isSent set, so it is neither sent again nor searched for modules, and the
  // step moves on to B.
  EXPECT_EQ(next_session_step(two, {}), (SessionStep{Kind::session, 1}));
  std::vector<gamePlaySession> done = {session_of("A", {{true}})};
  sent(done[0]);
  sent(done[0].modulesPlayed[0]);
  EXPECT_EQ(next_session_step(done, {}), std::nullopt);
}

// M1 {L1 {P1, P2}, L2 {P1}}, M2 {L1 {P1}}, each node with figures of its own.
std::vector<moduleElement> score_tree() {
  std::vector<moduleElement> tree;
  for (const auto& [module, lessons] : {std::pair("M1", 2), std::pair("M2", 1)}) {
    moduleElement& node = tree.emplace_back(module, 50);
    for (int l = 1; l <= lessons; ++l) {
      // The figures follow l, so L1 gets 41 and L2 gets 42, and a comparison can't take one lesson
      // for the other.
      lessonElement& lesson = node.lessonsElements.emplace_back("L" + std::to_string(l), 40.0f + l, l, 0);
      lesson.lessonDuration = 10.0f * l;
      // The bound falls as l rises: an L1 gets 3 - 1 = 2 activities and an L2 gets 3 - 2 = 1.
      for (int a = 1; a <= 3 - l; ++a)
        lesson.questionsElements.emplace_back("P" + std::to_string(a), "Qcm", 100, 1, 0);
    }
  }
  return tree;
}

// The tree as the server holds it: its modules alone, or one node changed.
std::vector<moduleElement> modules_of(std::vector<moduleElement> tree) {
  // The tree is a copy, so the caller's stays whole. Modules keep their own figures and compare as
  // sent, while their lessons are missing and so are still owed.
  for (moduleElement& node : tree) node.lessonsElements = {};
  return tree;
}
template <class Change>
std::vector<moduleElement> changed(Change change) {
  std::vector<moduleElement> tree = score_tree();
  change(tree);
  return tree;
}

// The module is fixed to M1, so this suits only lessons of the first module. The figures are taken
// at the time of the call, and the user id comes back in the steps for the lesson's activities.
Mark lesson_accepted(const lessonElement& lesson, std::string user_id = "7") {
  return Mark({std::string(UploadJournal::kScoreLessonOwing), "M1", lesson.name,
               UploadJournal::figures(lesson), std::move(user_id)});
}
Mark activity_accepted(const questionElement& activity) {
  return Mark({std::string(UploadJournal::kScoreActivity), "M1", "L1", activity.name,
               UploadJournal::figures(activity), activity.questionType});
}

// What the score tree still owes the server, from the last sent tree, the marks that the journal still owes,
// and the refusals of the run so far.
TEST(UploadPlan, TheNextScoreIsTheFirstNodeThatDiffersFromWhatTheServerHolds) {
  using Step = ScoreStep;
  using K = ScoreStep::Kind;
  const std::vector<moduleElement> tree = score_tree();
  // These refer into the tree, which is const and outlives them, so marks made from them carry
  // exactly the figures that the planner compares.
  const lessonElement& l1 = tree[0].lessonsElements[0];
  const questionElement& p1 = l1.questionsElements[0];
  const questionElement& p2 = l1.questionsElements[1];
  // Marks made from the altered copies stand for an earlier acceptance: the names match the tree
  // but the figures don't, so the node is owed again.
  lessonElement l1_before = l1;
  l1_before.score = 1;
  questionElement p1_before = p1;
  p1_before.nbreWrongAnswers = 2;
  // Only the lesson's duration differs here. Its activities equal the tree's, so once the lesson
  // is accepted none of them needs a mark of its own.
  const auto l1_changed = changed([](auto& t) { t[0].lessonsElements[0].lessonDuration = 1; });

  const struct {
    const char* what;
    std::vector<moduleElement> sent;
    std::vector<Mark> owing;
    std::optional<Step> next;
  } cases[] = {
      {"nothing sent: the first module", {}, {}, Step{K::module, 0}},
      {"a module as sent: its first lesson", modules_of(tree), {}, Step{K::lesson, 0, 0}},
      {"a lesson accepted: its activities, with the user id of its reply",
       modules_of(tree),
       {lesson_accepted(l1)},
       Step{K::activity, 0, 0, 0, "7"}},
      {"an activity accepted: the next",
       modules_of(tree),
       {lesson_accepted(l1), activity_accepted(p1)},
       Step{K::activity, 0, 0, 1, "7"}},
      {"all its activities accepted: the lesson joins the last sent tree",
       modules_of(tree),
       {lesson_accepted(l1), activity_accepted(p1), activity_accepted(p2)},
       Step{K::lesson_sent, 0, 0}},
      {"a lesson that changed since it was accepted goes again",
       modules_of(tree),
       {lesson_accepted(l1_before)},
       Step{K::lesson, 0, 0}},
      {"an activity that changed since it was accepted goes again",
       modules_of(tree),
       {lesson_accepted(l1), activity_accepted(p1_before), activity_accepted(p2)},
       Step{K::activity, 0, 0, 0, "7"}},
      {"a lesson as sent: its activities are not looked at",
       changed([](auto& t) { t[0].lessonsElements[0].questionsElements[0].score = 0; }),
       {},
       std::nullopt},
      {"activities as sent are passed over", l1_changed, {lesson_accepted(l1)}, Step{K::lesson_sent, 0, 0}},
      {"a module that differs goes again with its lessons sent",
       changed([](auto& t) { t[1].moduleProgress = 1; }),
       {},
       Step{K::module, 1}},
      {"everything as sent", tree, {}, std::nullopt},
  };
  for (const auto& [what, sent, owing, next] : cases)
    EXPECT_EQ(next_score_step(tree, sent, owing, {}), next) << what;

  // Without a refusal the answer here would be L1's first activity, as the modules are sent and L1
  // is accepted. Refusing that activity also skips the second and leads to L2, and refusing L1
  // also skips L2 and leads to M2.
  const struct {
    const char* refused;
    Step step;
    std::optional<Step> next;
  } refusals[] = {
      {"an activity: the rest of its lesson waits", {K::activity, 0, 0, 0, "7"}, Step{K::lesson, 0, 1}},
      {"a lesson: the rest of its module waits", {K::lesson, 0, 0}, Step{K::lesson, 1, 0}},
      {"a module: the rest of the tree waits", {K::module, 0}, std::nullopt},
  };
  for (const auto& [refused, step, next] : refusals) {
    ScoresHeldBack held;
    hold_back(tree, step, held);
    EXPECT_TRUE(held.any());
    EXPECT_EQ(next_score_step(tree, modules_of(tree), {lesson_accepted(l1)}, held), next) << refused;
  }
}

// The journal as a kill or a damaged disk leaves it: what is whole is read up to the first line that is not,
// and folding it twice changes nothing.
TEST(UploadJournal, ReadsTheMarksUpToALineThatIsCutOrDamaged) {
  const Installed<BaseState> base;
  // The id holds a tab, a line end and a percent sign, which must not be taken for the format's
  // own separators. It is compared again after the fold.
  const Mark session({std::string(UploadJournal::kSession), "A", "A", "s\t1\n%", "7"});
  const Mark module({std::string(UploadJournal::kModule), "A", "A", "M1", "A", "m1"});
  const Mark lesson({std::string(UploadJournal::kLesson), "A", "A", "M1", "A", "L1", "A"});
  const std::string whole = encode(session) + encode(module) + encode(lesson);
  EXPECT_THAT(UploadJournal::decode(whole), testing::ElementsAre(session, module, lesson));
  const std::string two = encode(session) + encode(module);
  std::string damaged = whole;
  // The offset falls inside the third line, so the first two stay whole. Flipping one bit
  // guarantees that the byte differs.
  damaged[two.size() + 10] ^= 1;
  // In the row with a line of another kind, a whole lesson line follows the bad one and still
  // isn't counted: reading stops there and does not skip ahead.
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
  // The profile is made outside the loop, so the second pass folds onto records that are already
  // marked and must give the same results.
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
  // 0.1f has no exact binary form and 1e-40f lies below the smallest normal float, so the exact
  // comparisons below fail if figures() rounds or drops to zero.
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
  // Order matters: L1 opens with its user id, gathers P1 and is closed by the kScoreLesson mark,
  // so it joins the sent tree. L2 has no closing mark, so its two marks, at 4 and 5, stay owed.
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
  // ASSERT stops the test here on a wrong size, before the elements are indexed.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].score, 0.1f);
  EXPECT_EQ(sent[0].moduleProgress, 1e-40f);
  ASSERT_EQ(sent[0].lessonsElements.size(), 1u) << "L2's activities are still owed";
  EXPECT_EQ(sent[0].lessonsElements[0].nbreCorrectAnswers, -1);
  ASSERT_EQ(sent[0].lessonsElements[0].questionsElements.size(), 1u);
  EXPECT_EQ(sent[0].lessonsElements[0].questionsElements[0].score, 2.5f);
  EXPECT_EQ(std::string(sent[0].lessonsElements[0].questionsElements[0].questionType), "Qcm");
  // L1's marks are gone because its closing mark settled them. What remains is the kind of list
  // that next_score_step takes, with the user id still in it.
  EXPECT_EQ(UploadJournal::owing(marks), (std::vector{marks[4], marks[5]}));
}

}  // namespace
}  // namespace rilobix
