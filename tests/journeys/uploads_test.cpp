#include <gmock/gmock.h>

#include "engine/scene/lifecycle.h"
#include "profiles/opening/remote_deletion.h"
#include "support/course_server.h"
#include "support/lesson_journey.h"

namespace rilobix {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::SizeIs;

class Uploads : public LessonJourney {
 protected:
  void answer_two_questions_with_a_long_pause() {
    tap("StartPage/Card/Start");
    tap("dot 2");
    wait_for_step("P3");
    tap_text("un chat");
    tap("Validate");
    wait_for_step("P4");
    tap("PauseButton");
    seconds(100);
    tap_at({20, 20});
    wait_for_step("P4");
    tap_text("Merci !");
    tap("Validate");
    wait_for_feedback();
    tap("PauseButton");
    seconds(100);
  }

  CourseServer server;
};

TEST_F(Uploads, APlayedLessonReachesTheServerAsScoresAndThenAsASession) {
  start_in_the_menu_as("Zoé");
  server.connect();
  go_to_lesson("M1_L1");
  answer_two_questions_with_a_long_pause();
  tap("PauseMenu/Card/Buttons/Home");
  wait_for_scene("M1_MenuScene");
  EXPECT_THAT(server.take_accepted(), IsEmpty());
  tap_when_ready("Menu");
  wait_for_scene("Modules_Menu");
  seconds(1);

  // Durations have two digits: the 200 s in the pause menu are not counted.
  const std::string figures =
      "=20&progress=[0-9]+&durationInSeconds=[1-4][0-9]&nbreOfCorrectAnswers=1&nbreOfWrongAnswers=1";
  const std::string activity = "setActivityScore.php?userID=7&moduleName=M1&lessonName=L1&activityName=";
  EXPECT_THAT(
      server.take_accepted(),
      ElementsAre(
          MatchesRegex("setModuleScore.php.username=Zoé&moduleName=M1&moduleScore" + figures),
          MatchesRegex("setLessonScore.php.username=Zoé&moduleName=M1&lessonName=L1&lessonScore" + figures),
          activity + "P3&activityScore=100&activityType=QCM&nbreOfCorrectAnswers=1&nbreOfWrongAnswers=0",
          activity + "P4&activityScore=0&activityType=QCM&nbreOfCorrectAnswers=0&nbreOfWrongAnswers=1"));

  press(Key::kEscape);  // the back key, which leaves the app
  wait_until(
      "the app quits", [] { return lifecycle().has_quit(); }, 1);
  const std::string dates = "&startDate=2026-03-14 10:[0-9:]+&finishDate=2026-03-14 10:[0-9:]+";
  EXPECT_THAT(
      server.take_accepted(),
      ElementsAre(
          MatchesRegex(
              "saveSession_Tallyo.php.userName=Zoé&deviceID=[^&]+" + dates +
              "&score=50&duration=[0-9]+&progress=[0-9.]+&numberOfCorrectAnswers=1&numberOfWrongAnswers=1"),
          MatchesRegex("saveModule.php.userID=7" + dates + "&moduleName=M1&moduleScore=0.2&sessionID=s1"),
          MatchesRegex("saveLesson.php.userID=7" + dates +
                       "&lessonName=L1&lessonScore=0.2&moduleID=m1"
                       "&lessonDuration=[0-9]+&activitiesPlayed=3;4&totalNbreOfActivities=9")));
  EXPECT_THAT(saved("Zoé").sessions, IsEmpty());
  restart();
  server.connect();
  start();
  frames(3);
  EXPECT_THAT(server.take_accepted(), IsEmpty());

  tap("Edit");
  tap("Zoé/Delete");
  tap("Yes");
  wait_until(
      "the server answers", [&] { return logged.contains("deletion occured with success"); }, 1);
  EXPECT_THAT(server.take_accepted(), ElementsAre("delete.php?username=Zoé"));
}

TEST_F(Uploads, TheStatisticsOpenFromThePauseMenuAndAKilledSessionIsRegisteredAtTheNextLaunch) {
  start_in_the_menu_as("Zoé", "ar-AL");
  go_to_lesson("M1_L1");
  answer_two_questions_with_a_long_pause();
  screenshot("pause_menu");
  tap("Statistics");
  wait_for_scene("Stats");
  wait_for_text(": P3-QCM");
  seconds(1);
  screenshot("stats_small_questions");
  tap("History tab");
  screenshot("stats_small_history");
  tap("Leave");
  wait_for_scene("M1_L1");
  tap_when_ready("StartPage/Card/Start");
  wait_for_step("P4");

  restart();
  start();
  seconds(0.5);
  launch_learner("Zoé");
  EXPECT_THAT(saved("Zoé").sessions, SizeIs(1));
  EXPECT_FALSE(saved("Zoé").currentSession);
}

TEST_F(Uploads, LeavingTheModuleListRegistersTheSession) {
  start_in_the_menu_as("Zoé");
  go_to_lesson("M1_L1");
  answer_two_questions_with_a_long_pause();
  tap("PauseMenu/Card/Buttons/Home");
  wait_for_scene("M1_MenuScene");
  tap_when_ready("Menu");
  wait_for_scene("Modules_Menu");
  seconds(1);
  tap("Back");
  wait_for_scene("Opening Scene");
  EXPECT_THAT(saved("Zoé").sessions, SizeIs(1));
  EXPECT_THAT(saved("Zoé").oldSessionsElements, SizeIs(1));
}

TEST_F(Uploads, TheModuleListsBackButtonRegistersTheSessionHoweverLateItStarted) {
  start_in_the_menu_as("Zoé");
  go_to_lesson("M1_L1");
  answer_two_questions_with_a_long_pause();
  tap("PauseMenu/Card/Buttons/Home");
  wait_for_scene("M1_MenuScene");
  content.write("scenes/Modules_Menu.yaml", scene_with_a_hidden_page(R"(children:
  - prefab: prefabs/menus/back_button
    tag: back_to_opening_scene_btn
    loadscene: {sceneName: Opening Scene})"));
  tap_when_ready("Menu");
  wait_for_scene("Modules_Menu");
  seconds(1);
  object("Page").set_active(true);
  frames();
  tap("Back");
  wait_for_scene("Opening Scene");
  EXPECT_THAT(saved("Zoé").sessions, SizeIs(1));
}

TEST_F(Uploads, OnlyTheSuccessCodeMeansThatTheServerDeletedAProfile) {
  const std::pair<HttpServer::Reply, const char*> cases[] = {
      {HttpServer::Reply::text(" 13 ; 14;08"), "problem while trying to delete _Zoé_ modules"},
      {HttpServer::Reply::text("hello"), "a_problem_occured_in_the_server"},
      {HttpServer::Reply::text("08", 500), "a_problem_occured_in_the_server"}};
  server.connect();
  for (const auto& [reply, reason] : cases) {
    server.fail(1, reply);
    const remoteDeletion::data result = finish(remoteDeletion::Get_Deletion_WebRequestResult("Zoé"));
    EXPECT_FALSE(result.status);
    EXPECT_EQ(result.reason, reason);
  }
}

}  // namespace
}  // namespace rilobix
