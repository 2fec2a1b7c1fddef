#include <fmt/core.h>

#include <atomic>
#include <cstring>

#include "core/learner/player.h"
#include "core/save/save_system.h"
#include "core/save/stored_profiles.h"
#include "engine/base/settings.h"
#include "engine/base/text.h"
#include "engine/net/net_limits.h"
#include "engine/scene/lifecycle.h"
#include "progress/scores/score_tree.h"
#include "progress/scores/session_scores.h"
#include "progress/sessions/data_collector.h"
#include "progress/upload/data_uploader.h"
#include "support/course_server.h"
#include "support/scene_fixture.h"

namespace rilobix {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;
using testing::StartsWith;
using testing::UnorderedElementsAreArray;
using Reply = HttpServer::Reply;

class Sessions : public SceneTest {
 protected:
  Sessions() {
    content.write("BuildSettings.txt", "Modules_Menu\nM1_MenuScene\nM1_L1\nM1_L2\nM2_L1\nM10_L1\n");
    start_as_learner();
  }

  void start_app(const std::string& scene = "Test") {
    load("objects: [{name: Player, dataCollector: {dataUploaderInstance: .}, dataUploader: , Player: }]",
         scene);
  }
  void start_as_learner(const std::string& scene = "Test") {
    start_app(scene);
    player().playerName = "Zoé & co";
    player().oldSessionsElements = {};  // as for a learner who registered
    SaveSystem::SavePlayer();
  }
  static Player& player() { return *Player::self(); }
  static dataCollector& recorder() { return component<dataCollector>("Player"); }
  static std::shared_ptr<UserData> stored() { return SaveSystem::LoadDataByName("Zoé & co"); }
  static std::vector<moduleElement> tree() {
    return ScoreTree::getPlayerModulesAndLessonsAndQuestionsScores(player());
  }

  // A lesson of six steps, of which these questions are answered right after `duration` seconds each.
  static void play(const std::string& module_id, const std::string& lesson, std::vector<int> questions = {1},
                   double duration = 10) {
    recorder().OnClickStartLessonBtn();
    for (const int question : questions) {
      const std::string id = fmt::format("{}_{}_Q{} Qcm", module_id, lesson, question);
      player().SaveAndResetScoreEval(player(), module_id, lesson, id, 6);
      app_clock().advance(duration);
      player().reponse(true, player(), module_id, lesson, id);
    }
    player().find_lesson(module_id, lesson)->NbEvals = 3;
    recorder().onClick_backTo_lessonsMenu_Btn();
  }
  static void finish_session() {
    recorder().addAnyRemainingLessonOrModulesToSession();
    recorder().registerSession();
  }
  static int total_seconds() {
    return recorder().globalSession->modulesPlayed.at(0).lessons_histories.at(0).lessonDuration;
  }

  // The clock stands on a whole second, so that intervals are not cut short.
  void SetUp() override { app_clock().make_virtual(DateTime::from_civil(2026, 3, 14, 10)); }

  CourseServer server;
};

TEST_F(Sessions, EverySecondIsCountedOnceHoweverOftenASessionIsMerged) {
  for (const int expected : {10, 20}) {
    play("M1", "L1");
    recorder().OnClickLessonStatsBtn();
    tree();
    SessionScores::refresh();
    EXPECT_EQ(total_seconds(), expected);
  }
  EXPECT_TRUE(logged.contains("L1 didn't change since last global session update!"));
  player().LoadPlayerByName("Zoé & co");
  recorder().registerSession();
  EXPECT_EQ(total_seconds(), 20);

  play("M1", "L1", {1}, 20);
  finish_session();
  EXPECT_EQ(total_seconds(), 40) << "a new session with the figures of the previous one";
  EXPECT_THAT(stored()->sessions, SizeIs(2));
  EXPECT_THAT(stored()->oldSessionsElements, SizeIs(2));
  EXPECT_FALSE(stored()->currentSession);
}

TEST_F(Sessions, APauseIsNotCountedAndAnOpenSessionIsRegisteredAtTheNextLaunch) {
  recorder().OnClickStartLessonBtn();
  player().SaveAndResetScoreEval(player(), "M1", "L1", "M1_L1_Q1 Qcm", 6);
  app_clock().advance(5);
  recorder().onClick_lessonPauseBtn();
  app_clock().advance(60);
  recorder().onClick_closePauseMenuBtn();
  app_clock().advance(2);
  player().SaveAndResetScoreEval(player(), "M1", "L1", "M1_L1_Q2 Vof", 6);
  player().reponse(false, player(), "M1", "L1", "M1_L1_Q2 Vof");
  SaveSystem::SavePlayer();

  restart();
  start_app();
  StoredProfiles::selectedUserData() =
      std::make_shared<StoredProfiles::ListedProfile>(StoredProfiles::listing_of(*stored()));
  recorder().registerPreviousallyUnsavedSessions();
  EXPECT_THAT(stored()->sessions, IsEmpty());
  player().LoadPlayerByName("Zoé & co");
  recorder().registerPreviousallyUnsavedSessions();
  const lessonHistory lesson = stored()->sessions.at(0).modulesPlayed.at(0).lessons_histories.at(0);
  EXPECT_EQ(lesson.allQuestions, "1;2");
  EXPECT_EQ(lesson.lessonDuration, 7);
}

TEST_F(Sessions, TheScoreTreeHoldsRecordedLessonsInNumericOrder) {
  play("M10", "L1");
  recorder().OnClickLessonStatsBtn();
  play("M1", "L2", {10, 2});
  play("M1", "L1");
  player().reponse(false, player(), "M1", "L2", "nameless");
  player().reponse(true, player(), "M2", "L1", "M2_L1_Q1 Qcm");
  recorder().currentLessonHist.reset();
  finish_session();

  std::vector<std::string> rows;
  for (const moduleElement& scores : tree()) {
    rows.push_back(fmt::format("{} {}% {}s", scores.name, scores.moduleProgress, scores.moduleDuration));
    for (const lessonElement& lesson : scores.lessonsElements) {
      std::string& row = rows.emplace_back(fmt::format("{} {}%", lesson.name, lesson.lessonProgress));
      for (const questionElement& question : lesson.questionsElements)
        row += " " + question.name + question.questionType;
    }
  }
  EXPECT_THAT(rows, ElementsAre("M1 38% 30s", "L1 25% P1Qcm", "L2 50% P2Qcm P10Qcm P", "M10 25% 10s",
                                "L1 25% P1Qcm"));
  const sessionElement& session = player().oldSessionsElements.at(0);
  EXPECT_EQ(session.name, "14-03-2026\n10:00:00");
  EXPECT_EQ(session.score, 80);
  EXPECT_FLOAT_EQ(session.sessionProgress, 21);
  EXPECT_EQ(ScoreTree::getlessonProgress({.questions = {"1"}, .totalNbreOfActivities = 1}), 0);
}

TEST_F(Sessions, AnAbsentSessionScoreListStaysAbsentAndTheLogThenGoesWithoutScores) {
  server.connect();
  for (const bool absent : {true, false}) {
    SCOPED_TRACE(absent ? "absent" : "empty");
    player().oldSessionsElements =
        absent ? StoredList<sessionElement>(kAbsent) : StoredList<sessionElement>();
    play("M1", "L1");
    SessionScores::refresh();
    finish_session();
    EXPECT_EQ(stored()->oldSessionsElements.absent(), absent);
    EXPECT_THAT(stored()->oldSessionsElements, SizeIs(absent ? 0 : 1));

    dataUploader::tryUpload(player().playerName);
    frames(2);
    std::vector<std::string> sessions;
    for (const std::string& request : server.take_accepted()) {
      if (request.starts_with("saveSession")) sessions.push_back(request.substr(0, request.find('?')));
    }
    EXPECT_THAT(sessions, ElementsAre(absent ? "saveSession.php" : "saveSession_Tallyo.php"));
  }
}

TEST_F(Sessions, TheSessionLogGoesOutInTheServersForm) {
  play("M1", "L1", {1, 3});
  finish_session();
  server.connect();
  dataUploader::tryUpload(player().playerName);
  frames(2);
  const std::string dates = "startDate=2026-03-14 10:00:00&finishDate=2026-03-14 10:00:";
  EXPECT_THAT(
      server.take_accepted(),
      ElementsAre(AllOf(StartsWith("saveSession_Tallyo.php?userName=Zoé & co&deviceID="),
                        testing::EndsWith(dates + "20&score=100&duration=20&progress=8.333333&"
                                                  "numberOfCorrectAnswers=2&numberOfWrongAnswers=0")),
                  "saveModule.php?userID=7&" + dates + "10&moduleName=M1&moduleScore=0.6666667&sessionID=s1",
                  "saveLesson.php?userID=7&" + dates +
                      "20&lessonName=L1&lessonScore=0.6666667&moduleID=m1&lessonDuration=20"
                      "&activitiesPlayed=1;3&totalNbreOfActivities=6"));
  EXPECT_THAT(player().sessions, IsEmpty());
  EXPECT_THAT(stored()->sessions, IsEmpty());
}

TEST_F(Sessions, WhicheverRequestFailsEveryRecordArrivesExactlyOnce) {
  for (const char* second_module : {"M2", "M10"}) {
    play("M1", "L1");
    play("M1", "L2");
    recorder().OnClickLessonStatsBtn();
    play(second_module, "L1");
    finish_session();
  }
  UserData unsent = *stored();
  unsent.oldSessionsElements.pop_back();
  player().reset();
  server.connect();
  service<NetLimits>().total = std::chrono::seconds(1);

  constexpr int kRecords = 12;
  const auto fail_once = [&](int nth, const Reply& reply) {
    SaveSystem::SaveUserData(unsent);
    server.fail(nth, reply);
    std::set<std::string> held;
    std::size_t accepted = 0;
    for (int run = 0; run < 3; ++run) {
      dataUploader::tryUpload(StoredProfiles::FindUsers());
      frames(2);
      for (const std::string& request : server.take_accepted()) {
        held.insert(request);
        ++accepted;
      }
    }
    EXPECT_TRUE(server.has_failed());
    EXPECT_EQ(accepted, kRecords) << nth << reply.bytes;
    EXPECT_THAT(held, SizeIs(kRecords));
    EXPECT_THAT(stored()->sessions, IsEmpty());
  };
  for (const Reply& reply : {Reply::text(" 02 ; sid:1;userid:1;mid:1"), Reply::text("", 500),
                             Reply::garbage(), Reply::dropped_connection()}) {
    for (int nth = 1; nth <= kRecords; ++nth) fail_once(nth, reply);
  }
  fail_once(4, Reply::silence());
}

TEST_F(Sessions, ARunTakesTheProfileAsItIsAfterTheConnectivityTest) {
  play("M1", "L1");
  finish_session();
  player().reset();
  server.connect();
  const auto listed = StoredProfiles::FindUsers();
  dataUploader::tryUpload(listed);
  dataUploader::tryUpload(listed);
  player().LoadPlayerByName("Zoé & co");
  play("M1", "L2");
  finish_session();
  frames(2);
  const auto is_log = [](const std::string& request) { return request.starts_with("save"); };
  EXPECT_EQ(std::ranges::count_if(server.take_accepted(), is_log), 6);
  EXPECT_THAT(player().sessions, IsEmpty());
  EXPECT_FALSE(listed.at(0)->has_unsent_sessions);

  play("M1", "L1");
  lifecycle().set_in_background(true);
  SaveSystem::DeleteUser(*stored());
  frames(2);
  EXPECT_THAT(server.take_accepted(), IsEmpty());
  EXPECT_THAT(SaveSystem::stored_names(), IsEmpty());
}

TEST_F(Sessions, OnlyChangedScoresAreSentAndAnIncompleteRunIsRepeated) {
  const auto upload = [&] {
    recorder().OnClickLessonStatsBtn();
    frames(2);
    return server.take_accepted();
  };
  server.connect();
  play("M1", "L1", {1, 2});
  server.fail(3, Reply::text("03"));
  EXPECT_THAT(upload(), SizeIs(2));
  EXPECT_TRUE(logged.contains("error occured while updating the activity entry(L1_P1 ,of userID 7) info"));
  const std::string counts = "&nbreOfCorrectAnswers=2&nbreOfWrongAnswers=0";
  EXPECT_THAT(
      upload(),
      ElementsAre("setModuleScore.php?username=Zoé & "
                  "co&moduleName=M1&moduleScore=66.66667&progress=25&durationInSeconds=20" +
                      counts,
                  "setLessonScore.php?username=Zoé & "
                  "co&moduleName=M1&lessonName=L1&lessonScore=66.66667&progress=50&durationInSeconds=20" +
                      counts,
                  "setActivityScore.php?userID=7&moduleName=M1&lessonName=L1&activityName=P1&activityScore="
                  "100&activityType=Qcm"
                  "&nbreOfCorrectAnswers=1&nbreOfWrongAnswers=0",
                  HasSubstr("activityName=P2")));
  player().LoadPlayerByName("Zoé & co");
  EXPECT_THAT(upload(), IsEmpty());

  play("M1", "L1", {2});
  EXPECT_THAT(upload(),
              ElementsAre(StartsWith("setModule"), StartsWith("setLesson"), HasSubstr("activityName=P2")));
}

TEST_F(Sessions, TheBackgroundRegistersTheSessionSendsItsLogOutsideTheOpeningSceneAndCanQuit) {
  const std::vector<std::string> scores = {"setModuleScore", "setLessonScore", "setActivityScore"};
  std::vector<std::string> both = scores;
  both.insert(both.end(), {"saveSession_Tallyo", "saveModule", "saveLesson"});
  const struct {
    std::string scene;
    std::vector<std::string> sent;
    std::size_t sessions_left;
  } cases[] = {{"Opening Scene", scores, 1}, {"Test", both, 0}};
  for (const auto& [scene, sent, sessions_left] : cases) {
    SaveSystem::DeleteUser(*stored());
    restart();
    server.connect();
    start_as_learner(scene);
    play("M1", "L1");
    lifecycle().set_in_background(true);
    frames(3);
    std::vector<std::string> scripts;
    for (const std::string& request : server.take_accepted())
      scripts.push_back(request.substr(0, request.find('.')));
    EXPECT_THAT(scripts, UnorderedElementsAreArray(sent)) << scene;
    EXPECT_THAT(stored()->sessions, SizeIs(sessions_left)) << scene;
    EXPECT_THAT(stored()->oldSessionsElements, SizeIs(1)) << scene;
    EXPECT_FALSE(stored()->currentSession) << scene;
    lifecycle().request_quit();
    for (int left = 40; left > 0 && !lifecycle().has_quit(); --left) frames();
    EXPECT_TRUE(lifecycle().has_quit()) << scene;
  }
}

// "M1 L2 P1" for each score request, from the names that it sends.
std::vector<std::string> score_nodes(const std::vector<std::string>& requests) {
  std::vector<std::string> nodes;
  for (const std::string& request : requests) {
    std::vector<std::string> names;
    for (const char* field : {"&moduleName=", "&lessonName=", "&activityName="}) {
      const std::size_t start = request.find(field);
      if (start == std::string::npos) continue;
      const std::size_t from = start + std::strlen(field);
      names.push_back(request.substr(from, request.find('&', from) - from));
    }
    nodes.push_back(text::join(names, " "));
  }
  return nodes;
}

TEST_F(Sessions, AFailedScoreRequestHoldsBackWhatDependsOnItAndTheLastSentTree) {
  play("M1", "L1");
  play("M1", "L2");
  recorder().OnClickLessonStatsBtn();
  play("M2", "L1");
  recorder().OnClickLessonStatsBtn();
  play("M10", "L1");
  finish_session();
  server.connect();
  const auto run = [&] {
    dataUploader::tryUploadGlobalInfo(Player::self(), false);
    frames(2);
    return score_nodes(server.take_accepted());
  };
  const std::vector<std::string> everything = {"M1",    "M1 L1",    "M1 L1 P1", "M1 L2",  "M1 L2 P1", "M2",
                                               "M2 L1", "M2 L1 P1", "M10",      "M10 L1", "M10 L1 P1"};
  struct Case {
    int failing;  // the nth request of the run
    Reply reply;
    std::vector<std::string> accepted;
  };
  const Case cases[] = {
      // A module's own failure ends the run: M10 is not tried.
      {6, Reply::text("02"), {"M1", "M1 L1", "M1 L1 P1", "M1 L2", "M1 L2 P1"}},
      // A lesson's holds back the rest of its module only.
      {2, Reply::text("03"), {"M1", "M2", "M2 L1", "M2 L1 P1", "M10", "M10 L1", "M10 L1 P1"}},
      // An activity's, the rest of its lesson only.
      {3,
       Reply::text("01"),
       {"M1", "M1 L1", "M1 L2", "M1 L2 P1", "M2", "M2 L1", "M2 L1 P1", "M10", "M10 L1", "M10 L1 P1"}},
      // A reply without the user id that the activities need.
      {7,
       Reply::text("00"),
       {"M1", "M1 L1", "M1 L1 P1", "M1 L2", "M1 L2 P1", "M2", "M10", "M10 L1", "M10 L1 P1"}},
      // A failure in transport ends the run wherever it comes.
      {2, Reply::dropped_connection(), {"M1"}},
      {6, Reply::text("", 500), {"M1", "M1 L1", "M1 L1 P1", "M1 L2", "M1 L2 P1"}},
  };
  for (const auto& [failing, reply, accepted] : cases) {
    SCOPED_TRACE(testing::Message() << failing << " " << reply.bytes);
    player().oldPlayerModulesAndLessonsAndQuestionsScores = {};
    server.fail(failing, reply);
    EXPECT_THAT(run(), testing::ContainerEq(accepted));
    EXPECT_THAT(run(), testing::ContainerEq(everything)) << "the tree was taken as sent";
    EXPECT_THAT(run(), IsEmpty());
  }
}

TEST_F(Sessions, QuittingSendsTheScoresAndEveryUnsentSessionAfterOneConnectivityTest) {
  for (const bool online : {false, true}) {
    if (online) server.connect();
    play("M1", "L1");
    app_clock().time_scale = 0;
    lifecycle().request_quit();
    frames();
    EXPECT_FALSE(lifecycle().has_quit());
    for (int left = online ? 40 : 1; left > 0 && !lifecycle().has_quit(); --left) frames();
    EXPECT_TRUE(lifecycle().has_quit());
    restart();
    start_app();
    player().LoadPlayerByName("Zoé & co");
  }
  std::map<std::string, int> sent;
  for (const std::string& request : server.take_accepted()) ++sent[request.substr(0, request.find('?'))];
  EXPECT_THAT(sent, ElementsAre(Pair("saveLesson.php", 2), Pair("saveModule.php", 2),
                                Pair("saveSession_Tallyo.php", 2), Pair("setActivityScore.php", 1),
                                Pair("setLessonScore.php", 1), Pair("setModuleScore.php", 1)));
  EXPECT_EQ(logged.count("webRequest: "), 1);
  EXPECT_THAT(stored()->sessions, IsEmpty());
}

// The connectivity test of the first quitting run gets no answer. The wait ends 7 s after the request all the
// same, or sooner when a second request starts a run that the server answers.
TEST_F(Sessions, AQuitThatTheServerLeavesWaitingEndsAfterSevenSecondsOrWithTheRunOfTheNextRequest) {
  for (const bool asked_again : {false, true}) {
    SCOPED_TRACE(asked_again ? "asked again after 2 s" : "asked once");
    std::atomic<int> pings = 0;
    HttpServer ping_page;
    ping_page.answer(
        [&](const HttpServer::Request&) { return ++pings == 1 ? Reply::silence() : Reply::text(""); });
    server.connect();
    override_setting("RILOBIX_PING_URL", ping_page.url());
    play("M1", "L1");
    const auto since_now = [&](const char* line) {
      return [&, line, before = logged.count(line)] { return logged.count(line) - before; };
    };
    const auto refusals = since_now("do not exit until we send data");
    const auto at = [&, start = app_clock().real_time()](double time) {
      seconds(start + time - app_clock().real_time());
    };

    lifecycle().request_quit();
    at(2);
    EXPECT_FALSE(lifecycle().has_quit());
    if (asked_again) {
      lifecycle().request_quit();
      at(2.6);
      EXPECT_TRUE(lifecycle().has_quit());
      EXPECT_EQ(refusals(), 2);
      EXPECT_THAT(stored()->sessions, IsEmpty());
    } else {
      at(6.9);
      EXPECT_FALSE(lifecycle().has_quit());
      at(7.1);
      EXPECT_TRUE(lifecycle().has_quit());
      EXPECT_EQ(refusals(), 1);
      EXPECT_THAT(server.take_accepted(), IsEmpty());
      ASSERT_THAT(stored()->sessions, SizeIs(1));
      EXPECT_FALSE(stored()->sessions[0].isSent);
    }
    restart();
    start_app();
    player().LoadPlayerByName("Zoé & co");
  }
}

}  // namespace
}  // namespace rilobix
