/*
 * Plays lessons and deletes learners against a scripted server, and checks which requests it
 * accepts, in which order, and what remains on the device. Scores go out on the return to the
 * module list, and sessions when the learner leaves or at a later launch. Taking the accepted
 * requests also empties the list, so each check covers only what came since the one before. Tests
 * that never connect the server find the finished sessions still in the save.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>

#include "core/save/save_system.h"
#include "core/save/upload_journal.h"
#include "engine/base/settings.h"
#include "engine/scene/lifecycle.h"
#include "profiles/opening/remote_deletion.h"
#include "support/course_server.h"
#include "support/folders.h"
#include "support/lesson_journey.h"
#include "support/scripted_device.h"

namespace rilobix {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::SizeIs;

class Uploads : public LessonJourney {
 protected:
  // Answers P3 rightly and P4 wrongly, which is where the scores of 100, 0 and 50 in the requests
  // come from. It ends with the pause menu open, and the callers go on from there with its
  // buttons.
  void answer_two_questions_with_a_long_pause() {
    tap("StartPage/Card/Start");
    tap("dot 2");
    wait_for_step("P3");
    tap_text("un chat");
    tap("Validate");
    wait_for_step("P4");
    tap("PauseButton");
    seconds(100);
    // A tap near the corner of the screen closes the pause menu and leaves the lesson at the same
    // step.
    tap_at({20, 20});
    wait_for_step("P4");
    tap_text("Merci !");
    tap("Validate");
    wait_for_feedback();
    tap("PauseButton");
    seconds(100);
  }

  // A registered session of one module and two lessons, not yet sent.
  static void store_unsent_session(const std::string& name) {
    // Builds on the learner's existing save, so store_learner() has to come first.
    UserData learner = saved(name);
    lessonHistory lesson;
    lesson.startDate = "14-03-2026 09:00:00";
    lesson.finishDate = "14-03-2026 09:01:00";
    moduleHistory played;
    played.moduleName = "M1";
    played.startTime = lesson.startDate;
    played.finishDate = "14-03-2026 09:02:00";
    for (const char* lesson_name : {"L1", "L2"}) {
      lesson.lessonName = lesson_name;
      // The list takes a copy, so the one lesson object can be renamed and added again.
      played.lessons_histories.push_back(lesson);
    }
    gamePlaySession session;
    session.startTime = played.startTime;
    session.finishDate = played.finishDate;
    session.modulesPlayed = {played};
    learner.sessions = {session};
    // A failed ASSERT leaves only this function. The calling test would go on.
    ASSERT_TRUE(SaveSystem::SaveUserData(learner));
  }
  void delete_in_the_chooser(const std::string& name) {
    tap("Edit");
    tap(name + "/Delete");
    tap("Yes");
  }

  // GoogleTest builds a new fixture for each test, so no request carries over from another test.
  CourseServer server;
};

// A learner deleted while their run waits for a slow server: the run ends with the request on its way, and
// the server is asked to delete the learner only after that reply. Nothing of theirs goes after it.
TEST_F(Uploads, ADeletionComesAfterTheLastRequestOfItsLearnersRun) {
  store_learner("Zoé");
  store_unsent_session("Zoé");
  server.connect();
  server.answer_after(1);
  // The server's answer to the session, as it gives it, with a look at the device meanwhile.
  std::atomic<bool> kept_until_the_reply = false;
  // The path is taken while the learner still exists, for the callback to look at during the
  // deletion.
  const std::filesystem::path file = SaveSystem::save_file("Zoé");
  // A request answered through fail() is not listed among the accepted ones. That is why the check
  // below finds the deletion alone, and has_failed() shows that the session was sent.
  server.fail(1, HttpServer::Reply::text("00; SID:S1 ;UserID:7\n"),
              [&] { kept_until_the_reply = std::filesystem::exists(file); });
  start();
  // Half of the server's one-second delay: the session is on its way but not yet answered when the
  // learner is deleted. Waiting longer than that second would miss the case.
  seconds(0.5);
  delete_in_the_chooser("Zoé");
  wait_until(
      "the server answers the deletion", [&] { return logged.contains("deletion occured with success"); }, 5);
  // Time for any late request to arrive, so that the list below would show it.
  seconds(3);
  EXPECT_TRUE(server.has_failed()) << "the session went";
  EXPECT_TRUE(kept_until_the_reply);
  EXPECT_THAT(server.take_accepted(), ElementsAre("delete.php?username=Zoé"));
  EXPECT_FALSE(SaveSystem::is_taken("Zoé"));
  EXPECT_FALSE(std::filesystem::exists(UploadJournal::file_of("Zoé")));
}

// A file that the device will not remove: immutable, or on a disk mounted read-only. The learner stays, the
// parent is told in the learner's language, and the server is asked nothing.
TEST_F(Uploads, ADeletionThatTheDeviceRefusesDeletesNothingAnywhere) {
  FullFileSystem disk(1 << 20);
  // The test needs a disk of its own to turn read-only. Where the machine cannot provide one, it
  // is skipped with the reason.
  if (disk.path().empty()) GTEST_SKIP() << disk.why_not();
  const std::string kTold = "Este perfil no se puede borrar de este dispositivo. No se ha borrado nada.";
  for (const bool read_only : {false, true}) {
    SCOPED_TRACE(read_only ? "read-only disk" : "immutable file");
    if (read_only) {
      // From here the data folder lies on the test's disk. The immutable file has its turn first,
      // before this move.
      ASSERT_TRUE(disk.holds(folders().data()));
    }
    // The learner has to be written before the file or the disk is locked.
    store_learner("Zoé", "Modules_Menu", "es-ES");
    const std::filesystem::path file = SaveSystem::save_file("Zoé");
    // The handle is opened before locking and kept, since the same one serves to take the flag off
    // again. Reading access is enough for these calls.
    const int handle = ::open(file.c_str(), O_RDONLY);
    ASSERT_GE(handle, 0);
    int flags = 0;
    const auto set_immutable = [&](bool immutable) {
      // The present flags are read first so that only the immutable bit changes and the file's
      // others are kept.
      ASSERT_EQ(::ioctl(handle, FS_IOC_GETFLAGS, &flags), 0);
      flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
      ASSERT_EQ(::ioctl(handle, FS_IOC_SETFLAGS, &flags), 0);
    };
    if (read_only) {
      disk.set_read_only(true);
    } else {
      set_immutable(true);
    }
    server.connect();
    start();
    // Emptied so that the check below proves there was exactly one message.
    scripted_device().toasts.clear();
    delete_in_the_chooser("Zoé");
    seconds(2);
    EXPECT_THAT(scripted_device().toasts, ElementsAre(testing::HasSubstr(kTold)));
    EXPECT_TRUE(SaveSystem::is_taken("Zoé"));
    EXPECT_TRUE(is_shown("Zoé"));
    EXPECT_THAT(server.take_accepted(), IsEmpty());
    logged.take_errors();
    // The lock comes off before the restart, because an immutable file or a read-only disk would
    // also refuse the next round's writes and any tidying up.
    if (read_only) {
      disk.set_read_only(false);
    } else {
      set_immutable(false);
    }
    ::close(handle);
    restart();
  }
}

TEST_F(Uploads, APlayedLessonReachesTheServerAsScoresAndThenAsASession) {
  start_in_the_menu_as("Zoé");
  server.connect();
  go_to_lesson("M1_L1");
  answer_two_questions_with_a_long_pause();
  tap("PauseMenu/Card/Buttons/Home");
  wait_for_scene("M1_MenuScene");
  // Leaving the lesson for its module's menu sends nothing yet.
  EXPECT_THAT(server.take_accepted(), IsEmpty());
  tap_when_ready("Menu");
  wait_for_scene("Modules_Menu");
  seconds(1);

  // Durations have two digits: the 200 s in the pause menu are not counted.
  const std::string figures =
      "=20&progress=[0-9]+&durationInSeconds=[1-4][0-9]&nbreOfCorrectAnswers=1&nbreOfWrongAnswers=1";
  const std::string activity = "setActivityScore.php?userID=7&moduleName=M1&lessonName=L1&activityName=";
  // In the patterns a dot stands in the place of the question mark, which would be an operator
  // there. The activities are compared as plain text and spell it out.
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
  // The requests carry dates with the year first, unlike the day-first strings that
  // store_unsent_session() puts into a save.
  const std::string dates = "&startDate=2026-03-14 10:[0-9:]+&finishDate=2026-03-14 10:[0-9:]+";
  // The order is fixed by the ids: the module names session s1 and the lesson names module m1,
  // each belonging to the request above it. One right answer out of two makes the session's score
  // 50, and "3;4" are the steps P3 and P4.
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
  // A session that was sent leaves the save, so the next launch has nothing to send again.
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
  // Leaving the statistics returns to the step that was open, not to the start of the lesson.
  wait_for_step("P4");

  // Restarted in the middle of the lesson, so nothing has closed the session. The next launch has
  // to move it from currentSession into sessions.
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
  // Written before the tap on Menu loads the scene. The page with the back button starts hidden
  // and is shown a second later, so the button starts long after the scene does.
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
    // One prepared reply for one request, so each case gets its own.
    server.fail(1, reply);
    const remoteDeletion::data result = finish(remoteDeletion::Get_Deletion_WebRequestResult("Zoé"));
    EXPECT_FALSE(result.status);
    EXPECT_EQ(result.reason, reason);
  }
}

}  // namespace
}  // namespace rilobix
