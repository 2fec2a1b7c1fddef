#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

#include "core/learner/player.h"
#include "core/save/profile_codec.h"
#include "core/save/save_system.h"
#include "core/save/stored_profiles.h"
#include "core/save/upload_journal.h"
#include "engine/base/files.h"
#include "engine/base/settings.h"
#include "engine/base/text.h"
#include "engine/net/net_limits.h"
#include "engine/scene/lifecycle.h"
#include "progress/scores/score_tree.h"
#include "progress/scores/session_scores.h"
#include "progress/sessions/data_collector.h"
#include "progress/upload/data_uploader.h"
#include "support/course_server.h"
#include "support/folders.h"
#include "support/launch.h"
#include "support/scene_fixture.h"

namespace rilobix {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::Pair;
using testing::SizeIs;
using testing::StartsWith;
using testing::UnorderedElementsAreArray;
using Reply = HttpServer::Reply;

// What a captive portal or a proxy answers in the server's place, and a reply that the connection cuts short.
const Reply kPortalPage =
    Reply::text("<html><head><title>Wi-Fi</title></head><body>Sign in&nbsp;to go on;</body></html>");
const Reply kCutReply{"HTTP/1.1 200 -\r\nContent-Length: 20\r\n\r\n00;mi"};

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
  // Two sessions of three modules' worth of records each: twelve requests in all, none sent. The live
  // learner is reset, so that the uploads read the file.
  static UserData two_unsent_sessions() {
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
    return unsent;
  }
  static constexpr int kRecordsOfASession = 6;
  static constexpr int kRecordsOfTwoSessions = 2 * kRecordsOfASession;
  // Each request takes a frame at least.
  void until_uploads_end() {
    frames();
    for (int left = 3600; left > 0 && dataUploader::isUploading(); --left) frames();
    EXPECT_FALSE(dataUploader::isUploading());
  }
  static std::string script_of(const std::string& request) { return request.substr(0, request.find('?')); }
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
    until_uploads_end();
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
  until_uploads_end();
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
  const UserData unsent = two_unsent_sessions();
  server.connect();
  service<NetLimits>().total = std::chrono::seconds(1);

  constexpr int kRecords = kRecordsOfTwoSessions;
  // What the first run sends when the nth request is refused, of the records of each session in order: the
  // session, its first module and that module's two lessons, its second module and that one's lesson. A
  // refused session holds back those after it, a refused module the rest of its session, a refused lesson
  // the rest of its module. A request that fails in transport ends the run.
  const int sent_when_refused[kRecords] = {0, 7, 10, 11, 10, 11, 6, 7, 10, 11, 10, 11};
  const auto fail_once = [&](int nth, const Reply& reply, bool refused) {
    SaveSystem::SaveUserData(unsent);
    server.fail(nth, reply);
    std::set<std::string> held;
    std::size_t accepted = 0;
    for (int run = 0; run < 3; ++run) {
      dataUploader::tryUpload(StoredProfiles::FindUsers());
      until_uploads_end();
      for (const std::string& request : server.take_accepted()) {
        held.insert(request);
        ++accepted;
      }
      if (run == 0) {
        EXPECT_EQ(accepted, refused ? sent_when_refused[nth - 1] : nth - 1) << nth << reply.bytes;
      }
    }
    EXPECT_TRUE(server.has_failed());
    EXPECT_EQ(accepted, kRecords) << nth << reply.bytes;
    EXPECT_THAT(held, SizeIs(kRecords));
    EXPECT_THAT(stored()->sessions, IsEmpty());
  };
  // Each of them at each of the three scripts: a wrong code, a page that is not the server's, and replies
  // that fail in transport.
  for (const auto& [reply, refused] : {std::pair{Reply::text(" 02 ; sid:1;userid:1;mid:1"), true},
                                       {kPortalPage, true},
                                       {Reply::text("", 500), false},
                                       {Reply::garbage(), false},
                                       {Reply::dropped_connection(), false},
                                       {kCutReply, false}}) {
    for (int nth = 1; nth <= kRecords; ++nth) fail_once(nth, reply, refused);
  }
  fail_once(4, Reply::silence(), false);
}

// The reply rule, at the lesson of a one-lesson session, whose script needs no identifier: a failure code
// refuses, a web page is never the server's, and anything else accepts. A PHP notice in front of the tokens
// is no page.
TEST_F(Sessions, OnlyAFailureCodeOrAPageRefusesARecord) {
  const struct {
    Reply reply;
    bool accepted;
  } cases[] = {
      {Reply::text("00"), true},
      {Reply::text(" 00 ;\n"), true},
      {Reply::text("02"), false},
      {Reply::text("00; 02"), false},
      {Reply::text("200"), true},
      {Reply::text("ok"), true},
      {Reply::text(""), true},
      {Reply::text("<br />\n<b>Notice</b>: Undefined index: x in <b>saveLesson.php</b><br />\n00"), true},
      {Reply::text("<html><body>Free Wi-Fi; 30 ; minutes left</body></html>"), false},
      {Reply::text("<!DOCTYPE html>00"), false},
      {Reply::text("<meta http-equiv=\"refresh\" content=\"0; url=http://portal/\">00;"), false},
      {Reply::text("<TITLE>Sign in</TITLE>00"), false},
      {Reply::text("<head></head>00"), false},
      {Reply::text("<script>location='/'</script>00"), false},
      {kCutReply, false},
  };
  for (const auto& [reply, accepted] : cases) {
    SCOPED_TRACE(reply.bytes);
    override_setting("RILOBIX_SERVER_URL", "");  // The scores stay on the device.
    play("M1", "L1");
    finish_session();
    server.connect();
    server.fail(3, reply);
    dataUploader::tryUpload(player().playerName);
    until_uploads_end();
    EXPECT_TRUE(server.has_failed());
    EXPECT_THAT(server.take_accepted(), ElementsAre(StartsWith("saveSession"), StartsWith("saveModule")));
    EXPECT_THAT(stored()->sessions, SizeIs(accepted ? 0 : 1));
    player().sessions.clear();
    SaveSystem::SavePlayerByName(player());
  }
}

// The scripts that need an identifier take it from the first token that has its prefix, in the server's own
// form too, and a reply without it refuses the record.
TEST_F(Sessions, TheIdentifiersThatAScriptNeedsAcceptItsRecord) {
  const struct {
    Reply session;
    bool accepted;
    const char* session_id;
  } cases[] = {
      {Reply::text("SID:AB12;UserID:7"), true, "ab12"},
      {Reply::text("00;sid:9;userid:7"), true, "9"},
      {Reply::text("<br />\n<b>Notice</b>: Undefined variable<br />\n00;sid:77;userid:7"), true, "77"},
      {Reply::text("sid:9"), false, ""},
      {Reply::text("userid:7"), false, ""},
      {Reply::text(""), false, ""},
      {Reply::text("03;sid:9;userid:7"), false, ""},
      {Reply::text("<html>sid:9;userid:7</html>"), false, ""},
  };
  for (const auto& [reply, accepted, session_id] : cases) {
    SCOPED_TRACE(reply.bytes);
    override_setting("RILOBIX_SERVER_URL", "");
    play("M1", "L1");
    finish_session();
    server.connect();
    server.fail(1, reply);
    dataUploader::tryUpload(player().playerName);
    until_uploads_end();
    EXPECT_TRUE(server.has_failed());
    const std::vector<std::string> sent = server.take_accepted();
    ASSERT_THAT(sent, SizeIs(accepted ? 2 : 0));
    if (accepted) {
      EXPECT_THAT(sent[0], HasSubstr(fmt::format("sessionID={}", session_id)));
    }
    if (!accepted) {
      ASSERT_THAT(stored()->sessions, SizeIs(1));
      EXPECT_FALSE(stored()->sessions[0].isSent);
    }
    EXPECT_THAT(stored()->sessions, SizeIs(accepted ? 0 : 1));
    player().sessions.clear();
    SaveSystem::SavePlayerByName(player());
  }
}

// The files of a profile as a kill leaves them, taken while the server holds a request: its save file and the
// journal of what the server accepted.
// With `synced`, as a power cut leaves them: the journal as its last sync made it durable.
class LeftByAKill {
 public:
  explicit LeftByAKill(std::string name, std::function<std::string()> synced = nullptr)
      : name_(std::move(name)), synced_(std::move(synced)) {}
  void take() {
    profile_ = files::read(SaveSystem::save_file(name_));
    const auto journal = UploadJournal::file_of(name_);
    journal_ = std::filesystem::exists(journal) ? std::optional(files::read(journal)) : std::nullopt;
    if (journal_ && synced_) journal_ = synced_();
  }
  void put_back() const {
    files::write(SaveSystem::save_file(name_), profile_);
    std::filesystem::remove(UploadJournal::file_of(name_));
    if (journal_) files::write(UploadJournal::file_of(name_), *journal_);
  }

 private:
  std::string name_;
  std::function<std::string()> synced_;
  std::string profile_;
  std::optional<std::string> journal_;
};

int profile_writes = 0;

// A write of the profile costs the whole file, so what the server accepted is written down once a session.
TEST_F(Sessions, AnUploadWritesTheProfileOnceASession) {
  SaveSystem::SaveUserData(two_unsent_sessions());
  server.connect();
  const files::SystemCalls real_calls = files::system_calls();
  files::system_calls().sync = [](int file) {
    ++profile_writes;
    return ::fsync(file);
  };
  profile_writes = 0;
  dataUploader::tryUpload(StoredProfiles::FindUsers());
  until_uploads_end();
  files::system_calls() = real_calls;
  EXPECT_THAT(server.take_accepted(), SizeIs(kRecordsOfTwoSessions));
  EXPECT_EQ(profile_writes, 2);
}

// Another save of a stored profile while its upload waits for a reply: the run takes the profile again, so
// that its own write, once a session, keeps that save beside every mark.
TEST_F(Sessions, ASaveOfTheProfileWhileItsUploadWaitsIsKeptBesideItsMarks) {
  SaveSystem::SaveUserData(two_unsent_sessions());
  server.connect();
  server.answer_after(1);
  dataUploader::tryUpload(StoredProfiles::FindUsers());
  std::size_t accepted = 0;
  while (accepted < 2) {
    frames();
    accepted += server.take_accepted().size();
  }
  UserData changed = *stored();
  changed.currentTimeline = 42;
  ASSERT_TRUE(SaveSystem::SaveUserData(changed));
  until_uploads_end();
  EXPECT_EQ(accepted + server.take_accepted().size(), kRecordsOfTwoSessions);
  const UserData written = decode_profile(files::read(SaveSystem::save_file("Zoé & co")));
  EXPECT_EQ(written.currentTimeline, 42);
  EXPECT_THAT(written.sessions, IsEmpty());
}

// A home that cannot take the marks of what the server accepts: a full disk, then a read-only one. No run
// sends anything there, however often it starts, and the log says so once; once there is room, each record
// goes once.
TEST_F(Sessions, NothingIsSentWhereItsMarksCannotBeWritten) {
  constexpr std::uintmax_t kRoom = 256 * 1024;
  FullFileSystem disk(kRoom);
  const UserData unsent = two_unsent_sessions();
  if (!disk.holds(folders().data())) GTEST_SKIP() << disk.why_not();
  ASSERT_TRUE(SaveSystem::SaveUserData(unsent));
  server.connect();
  for (const bool read_only : {false, true}) {
    SCOPED_TRACE(read_only ? "read-only" : "full");
    if (read_only) {
      disk.leave_room(kRoom);
      disk.set_read_only(true);
    } else {
      disk.leave_room(0);
    }
    const int told = logged.count("the disk refuses the marks of what the server accepts");
    player().LoadPlayerByName(unsent.playerName);
    for (int start = 0; start < 3; ++start) {
      dataUploader::tryUpload(unsent.playerName);
      recorder().OnClickLessonStatsBtn();
      until_uploads_end();
      EXPECT_THAT(server.take_accepted(), IsEmpty()) << start;
      logged.take_errors();
    }
    EXPECT_EQ(logged.count("the disk refuses the marks of what the server accepts") - told, 1);
    if (read_only) disk.set_read_only(false);
    restart();
    server.connect();
    start_app();
  }
  disk.leave_room(kRoom);
  player().LoadPlayerByName(unsent.playerName);
  dataUploader::tryUpload(unsent.playerName);
  recorder().OnClickLessonStatsBtn();
  until_uploads_end();
  const std::vector<std::string> sent = server.take_accepted();
  EXPECT_EQ(
      std::ranges::count_if(sent, [](const std::string& request) { return request.starts_with("save"); }),
      kRecordsOfTwoSessions);
  EXPECT_TRUE(
      std::ranges::any_of(sent, [](const std::string& request) { return request.starts_with("set"); }));
  EXPECT_THAT(std::set(sent.begin(), sent.end()), SizeIs(sent.size()));
  EXPECT_THAT(decode_profile(files::read(SaveSystem::save_file(unsent.playerName))).sessions, IsEmpty());
}

// A power cut may leave the last line of a journal cut short, or the room after the lines half written: the
// next run writes its marks over what is not whole, where every reading finds them.
TEST_F(Sessions, AMarkAfterWhatAPowerCutLeftOfALineIsRead) {
  using UploadJournal::Mark;
  const std::string name = player().playerName;
  const Mark first({std::string(UploadJournal::kSession), "A", "A", "s1", "7"});
  const Mark next({std::string(UploadJournal::kSession), "B", "B", "s2", "7"});
  const struct {
    const char* what;
    std::string after;
  } cases[] = {
      {"a line cut short", UploadJournal::encode(next).substr(0, 9)},
      {"a damaged line and zeros", "session\tB\t" + std::string(40, '\0') + "\n"},
      {"the room", std::string(100, '\0')},
  };
  for (const auto& [what, after] : cases) {
    std::filesystem::create_directories(UploadJournal::file_of(name).parent_path());
    files::write(UploadJournal::file_of(name), UploadJournal::encode(first) + after);
    EXPECT_TRUE(finish(UploadJournal::hold_room(name)));
    EXPECT_TRUE(finish(UploadJournal::append(name, next)));
    EXPECT_THAT(UploadJournal::read(name), ElementsAre(first, next)) << what;
  }
}

// A disk that fills during a run: the journal holds room for the marks of the run, so what the server
// accepts is written down although the profile itself can no longer be written, and nothing goes twice.
TEST_F(Sessions, ADiskThatFillsDuringARunLosesNoMark) {
  constexpr std::uintmax_t kRoom = 256 * 1024;
  FullFileSystem disk(kRoom);
  const UserData unsent = two_unsent_sessions();
  if (!disk.holds(folders().data())) GTEST_SKIP() << disk.why_not();
  ASSERT_TRUE(SaveSystem::SaveUserData(unsent));
  server.connect();
  server.fail(kRecordsOfASession + 1, Reply::dropped_connection(), [&] { disk.leave_room(0); });
  dataUploader::tryUpload(unsent.playerName);
  until_uploads_end();
  EXPECT_THAT(server.take_accepted(), SizeIs(kRecordsOfASession));
  logged.take_errors();
  server.fail(4, Reply::dropped_connection());
  dataUploader::tryUpload(unsent.playerName);
  until_uploads_end();
  EXPECT_THAT(server.take_accepted(), SizeIs(3)) << "the records after the first session, up to the failure";
  logged.take_errors();

  restart();  // as a kill leaves it: the profile as it was, and the journal
  disk.leave_room(kRoom);
  server.connect();
  start_app();
  dataUploader::tryUpload(unsent.playerName);
  until_uploads_end();
  EXPECT_THAT(server.take_accepted(), SizeIs(kRecordsOfASession - 3));
  EXPECT_THAT(decode_profile(files::read(SaveSystem::save_file(unsent.playerName))).sessions, IsEmpty());
}

// A server that takes 1.5 s a reply, on the app's clock: the frames go on meanwhile, so a learner can play
// while the runs of two profiles wait. A lesson that ends then goes in the same run, and the triggers that
// come during a run wait for it: every record arrives once.
TEST_F(Sessions, WhileARequestWaitsTheFramesGoOnAndNothingIsSkippedOrDoubled) {
  UserData unsent = two_unsent_sessions();
  SaveSystem::SaveUserData(unsent);
  unsent.playerName = "Bix";
  SaveSystem::SaveUserData(unsent);
  server.connect();
  server.answer_after(1.5);
  dataUploader::tryUpload(StoredProfiles::FindUsers());
  dataUploader::tryUpload(StoredProfiles::FindUsers());
  std::vector<std::string> accepted;
  const auto frames_while_uploading = [&](int count) {
    for (int frame = 0; frame < count && dataUploader::isUploading(); ++frame) {
      const double before = app_clock().wall_time();
      frames();
      ASSERT_NEAR(app_clock().wall_time() - before, kFrameSeconds, 1e-9) << "a frame stood still";
      for (const std::string& request : server.take_accepted()) {
        if (request.starts_with("save")) accepted.push_back(request);
      }
    }
  };
  frames_while_uploading(200);
  EXPECT_THAT(accepted, SizeIs(2)) << "the server answers one request at a time: at 1.5 s and at 3 s";

  player().LoadPlayerByName("Zoé & co");
  play("M1", "L1", {1}, 1);
  finish_session();
  dataUploader::tryUpload(player().playerName);
  frames_while_uploading(60 * 120);
  EXPECT_FALSE(dataUploader::isUploading());
  EXPECT_THAT(accepted, SizeIs(2 * kRecordsOfTwoSessions + 3));
  EXPECT_THAT(std::set(accepted.begin(), accepted.end()), SizeIs(accepted.size()));
  EXPECT_THAT(player().sessions, IsEmpty());
  EXPECT_THAT(stored()->sessions, IsEmpty());
  EXPECT_THAT(SaveSystem::LoadDataByName("Bix")->sessions, IsEmpty());
}

// A quit while a run waits for a reply: its own run waits for that one and sends the rest, within the wait.
TEST_F(Sessions, AQuitWhileARunWaitsSendsWhatIsLeftOnce) {
  SaveSystem::SaveUserData(two_unsent_sessions());
  player().LoadPlayerByName("Zoé & co");
  server.connect();
  server.answer_after(0.2);
  dataUploader::tryUpload(player().playerName);
  seconds(0.5);
  play("M1", "L2");
  const double asked = app_clock().wall_time();
  lifecycle().request_quit();
  for (int left = 60 * 8; left > 0 && !lifecycle().has_quit(); --left) frames();
  EXPECT_TRUE(lifecycle().has_quit());
  EXPECT_LT(app_clock().wall_time() - asked, 7);
  const std::vector<std::string> sent = server.take_accepted();
  EXPECT_THAT(std::set(sent.begin(), sent.end()), SizeIs(sent.size()));
  EXPECT_EQ(
      std::ranges::count_if(sent, [](const std::string& request) { return request.starts_with("save"); }),
      kRecordsOfTwoSessions + 3);
  EXPECT_THAT(stored()->sessions, IsEmpty());
}

// A quit whose wait ends in the middle of a session, with a server that takes 1.5 s a reply: what the server
// accepted of that session is written down at the quit, so the next start sends only the rest, and again at
// most the one request that was on its way.
TEST_F(Sessions, AQuitInTheMiddleOfASessionWritesDownWhatTheServerAccepted) {
  SaveSystem::SaveUserData(two_unsent_sessions());
  player().LoadPlayerByName("Zoé & co");
  server.connect();
  recorder().OnClickLessonStatsBtn();  // the scores go first, so that the wait is the session log's
  until_uploads_end();
  ASSERT_THAT(server.take_accepted(), Not(IsEmpty()));
  server.answer_after(1.5);
  lifecycle().request_quit();
  for (int left = 60 * 9; left > 0 && !lifecycle().has_quit(); --left) frames();
  ASSERT_TRUE(lifecycle().has_quit());
  // At 1.5 s a reply the wait ends as the second module is on its way, after four records of the session.
  server.answer_after(0);
  app_clock().advance(1.5);  // the server answers that one, which the app no longer awaits
  ASSERT_TRUE(server.wait_for_accepted(kRecordsOfASession - 1));
  std::vector<std::string> sent = server.take_accepted();
  ASSERT_THAT(sent, SizeIs(kRecordsOfASession - 1));

  restart();
  server.connect();
  dataUploader::tryUpload(StoredProfiles::FindUsers());
  until_uploads_end();
  std::ranges::copy(server.take_accepted(), std::back_inserter(sent));
  EXPECT_THAT(sent, SizeIs(kRecordsOfTwoSessions + 1)) << "only the request on its way goes again";
  EXPECT_THAT(stored()->sessions, IsEmpty());
}

// A quit while a request of a run waits for its reply, where nothing else holds the quit back: it waits for
// that reply and writes down what it accepted, so that the next start sends only the rest, and it ends within
// 8 s whatever the server does.
TEST_F(Sessions, AQuitWaitsForTheReplyOnItsWayWithinItsBound) {
  const struct {
    const char* server;
    Reply reply;  // of the second request
    double longest;
    int sent_again;
  } cases[] = {
      {"answers in 1.5 s", Reply::text("00;mid:m1"), 2, 0},
      {"never answers", Reply::silence(), 8, 1},
  };
  const UserData unsent = two_unsent_sessions();
  for (const auto& [what, reply, longest, sent_again] : cases) {
    SCOPED_TRACE(what);
    restart();
    start_app("Opening Scene");
    SaveSystem::SaveUserData(unsent);
    server.connect();
    service<NetLimits>().total = std::chrono::seconds(20);
    server.fail(2, reply);
    server.answer_after(1.5);
    dataUploader::tryUpload(StoredProfiles::FindUsers());
    while (!server.has_failed() && server.take_accepted().empty()) frames();
    seconds(0.3);  // the second request is on its way
    const double asked = app_clock().wall_time();
    lifecycle().request_quit();
    for (int left = 60 * 10; left > 0 && !lifecycle().has_quit(); --left) frames();
    ASSERT_TRUE(lifecycle().has_quit());
    EXPECT_LT(app_clock().wall_time() - asked, longest);
    server.answer_after(0);

    restart();
    server.connect();
    dataUploader::tryUpload(StoredProfiles::FindUsers());
    until_uploads_end();
    std::vector<std::string> sent = server.take_accepted();
    EXPECT_EQ(std::ranges::count_if(
                  sent, [](const std::string& request) { return request.starts_with("saveModule"); }),
              4 - 1 + sent_again)
        << "the module on its way goes again only when its reply never came";
    EXPECT_THAT(stored()->sessions, IsEmpty());
  }
}

// A score request that times out ends the run before a quit: the session log waits for the next start.
TEST_F(Sessions, AQuitEndsAfterTheFirstRequestThatTimesOut) {
  play("M1", "L1");
  server.connect();
  service<NetLimits>().total = std::chrono::milliseconds(100);
  server.fail(1, Reply::silence());
  const double asked = app_clock().wall_time();
  lifecycle().request_quit();
  for (int left = 40; left > 0 && !lifecycle().has_quit(); --left) frames();
  EXPECT_TRUE(lifecycle().has_quit());
  EXPECT_LT(app_clock().wall_time() - asked, 1);
  EXPECT_TRUE(server.has_failed());
  EXPECT_THAT(server.take_accepted(), IsEmpty());
  ASSERT_THAT(stored()->sessions, SizeIs(1));
  EXPECT_FALSE(stored()->sessions[0].isSent);
}

// Nor does the run before a quit start a request once the longest wait is over, so that the quit waits at
// most for the one under way: 12 s in all.
TEST_F(Sessions, TheRunBeforeAQuitStartsNoRequestOnceTheLongestWaitIsOver) {
  play("M1", "L1");
  recorder().OnClickLessonStatsBtn();
  server.connect();
  server.answer_after(0.6);
  component<dataUploader>("Player").uploadGlobalSessionDataBeforeExit(1, 0.5);
  until_uploads_end();
  EXPECT_THAT(server.take_accepted(), SizeIs(2));
}

// What the journals' syncs have made durable: a power cut leaves the journal as the last one did.
struct Synced {
  std::mutex mutex;
  std::string bytes;
} journal_synced;

// The files as a power cut leaves them are those on disk when the server gets the nth request, of the journal
// only what was synced: the app is then waiting for the reply. They are put back after the run, and a new app
// sends the rest: every record that the server accepted was marked and synced before the next request, so
// only the one on its way goes again. On the real clock a prompt server's replies, the marks and the next
// requests go on within the frame's share of prompt waits, several in a frame; each sync takes 2 ms here.
TEST_F(Sessions, AnUploadKilledOnItsWaySendsAgainOnlyTheRequestOnItsWay) {
  const UserData unsent = two_unsent_sessions();
  const files::SystemCalls real_calls = files::system_calls();
  files::system_calls().sync_data = [](int file) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const int synced = files::sync_data(file);
    struct stat status {};
    if (synced != 0 || ::fstat(file, &status) != 0) return synced;
    std::string bytes(status.st_size, '\0');
    bytes.resize(std::max<ssize_t>(0, ::pread(file, bytes.data(), bytes.size(), 0)));
    const std::scoped_lock lock(journal_synced.mutex);
    journal_synced.bytes = std::move(bytes);
    return synced;
  };
  for (const bool real_clock : {false, true}) {
    const auto start_again = [&] {
      if (real_clock) {
        app.reset();
        app.emplace(AppOptions{.home = home.path(), .content = content.path(), .scene = "", .seed = 1});
      } else {
        restart();
      }
      server.connect();
    };
    for (int nth = 1; nth <= kRecordsOfTwoSessions; ++nth) {
      start_again();
      std::filesystem::remove(UploadJournal::file_of(unsent.playerName));
      journal_synced.bytes.clear();
      SaveSystem::SaveUserData(unsent);
      LeftByAKill left(unsent.playerName, [] {
        const std::scoped_lock lock(journal_synced.mutex);
        return journal_synced.bytes;
      });
      server.fail(nth, Reply::dropped_connection(), [&] { left.take(); });
      dataUploader::tryUpload(StoredProfiles::FindUsers());
      until_uploads_end();
      EXPECT_THAT(server.take_accepted(), SizeIs(nth - 1));
      left.put_back();
      start_again();
      dataUploader::tryUpload(StoredProfiles::FindUsers());
      until_uploads_end();
      EXPECT_THAT(server.take_accepted(), SizeIs(kRecordsOfTwoSessions - (nth - 1))) << nth << real_clock;
      EXPECT_THAT(stored()->sessions, IsEmpty()) << nth << real_clock;
    }
  }
  files::system_calls() = real_calls;
}

// The real app, killed by SIGKILL while the server holds a reply of the second session back, and started
// again: only that request goes again.
TEST_F(Sessions, TheRealAppKilledDuringAnUploadSendsOnlyTheRestAtItsNextStart) {
  SaveSystem::SaveUserData(two_unsent_sessions());
  app.reset();  // The home is the launched app's alone.
  constexpr std::size_t kKilledAt = kRecordsOfASession + 2;
  server.fail(kKilledAt, Reply::silence());
  const std::vector<std::string> arguments = {"--home", home.path().string()};
  const std::vector<std::string> variables = {"RILOBIX_SERVER_URL=" + server.url(),
                                              "ASAN_OPTIONS=detect_leaks=0"};
  {
    const Launch killed(arguments, variables);
    ASSERT_TRUE(server.wait_for_failure());
  }
  EXPECT_THAT(server.take_accepted(), SizeIs(kKilledAt - 1));
  Launch again(arguments, variables);
  const std::size_t rest = kRecordsOfTwoSessions - (kKilledAt - 1);
  ASSERT_TRUE(server.wait_for_accepted(rest));
  EXPECT_TRUE(again.quit());
  EXPECT_THAT(server.take_accepted(), SizeIs(rest));
  restart();
  EXPECT_THAT(stored()->sessions, IsEmpty());
}

// The same for the learner's own run before a quit, scores first: a lesson's mark keeps the user id that its
// activities need, so of the scores too only the request on its way goes again.
TEST_F(Sessions, AQuitKilledOnItsWaySendsAgainOnlyTheRequestOnItsWay) {
  play("M1", "L1", {1, 2});  // Each accepted activity is written down before the next.
  play("M1", "L2");
  recorder().OnClickLessonStatsBtn();
  play("M2", "L1");
  finish_session();
  const UserData played = *stored();
  server.connect();
  // The requests of the run, in order.
  const std::vector<std::string> run = {
      "setModuleScore.php",   "setLessonScore.php",     "setActivityScore.php", "setActivityScore.php",
      "setLessonScore.php",   "setActivityScore.php",   "setModuleScore.php",   "setLessonScore.php",
      "setActivityScore.php", "saveSession_Tallyo.php", "saveModule.php",       "saveLesson.php",
      "saveLesson.php",       "saveModule.php",         "saveLesson.php"};
  const auto quit = [&] {
    lifecycle().request_quit();
    for (int left = 40; left > 0 && !lifecycle().has_quit(); --left) frames();
    EXPECT_TRUE(lifecycle().has_quit());
  };
  for (std::size_t nth = 1; nth <= run.size(); ++nth) {
    std::filesystem::remove(UploadJournal::file_of(played.playerName));
    SaveSystem::SaveUserData(played);
    player().LoadPlayerByName(played.playerName);
    LeftByAKill left(played.playerName);
    server.fail(nth, Reply::dropped_connection(), [&] { left.take(); });
    quit();
    left.put_back();
    restart();
    server.connect();
    start_app();
    player().LoadPlayerByName(played.playerName);
    quit();

    std::map<std::string, int> sent;
    for (const std::string& request : server.take_accepted()) ++sent[script_of(request)];
    std::map<std::string, int> expected;
    for (const std::string& script : run) ++expected[script];
    EXPECT_EQ(sent, expected) << nth;
    EXPECT_THAT(stored()->sessions, IsEmpty()) << nth;
    restart();
    server.connect();
    start_app();
  }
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
  until_uploads_end();
  const auto is_log = [](const std::string& request) { return request.starts_with("save"); };
  EXPECT_EQ(std::ranges::count_if(server.take_accepted(), is_log), 6);
  EXPECT_THAT(player().sessions, IsEmpty());
  EXPECT_FALSE(listed.at(0)->has_unsent_sessions);

  play("M1", "L1");
  lifecycle().set_in_background(true);
  SaveSystem::DeleteUser(*stored());
  until_uploads_end();
  EXPECT_THAT(server.take_accepted(), IsEmpty());
  EXPECT_THAT(SaveSystem::stored_names(), IsEmpty());
}

// A learner deleted while a request waits, and a new learner who takes the name before the reply: nothing of
// the one deleted goes to the server after the reply, nor into the new profile.
TEST_F(Sessions, ANewLearnerOfADeletedNameGetsNothingOfTheRunUnderWay) {
  server.connect();
  server.answer_after(1);
  play("M1", "L1");
  recorder().OnClickLessonStatsBtn();
  while (server.take_accepted().empty() && !dataUploader::isUploading()) frames();
  seconds(0.5);
  SaveSystem::DeletePlayerByName("Zoé & co");
  player().playerName = "Zoé & co";
  ASSERT_TRUE(SaveSystem::SavePlayer());
  until_uploads_end();
  EXPECT_THAT(server.take_accepted(), SizeIs(1)) << "only the request that was under way";
  EXPECT_THAT(stored()->oldPlayerModulesAndLessonsAndQuestionsScores, IsEmpty());
}

TEST_F(Sessions, OnlyChangedScoresAreSentAndAnIncompleteRunLeavesOnlyTheRest) {
  const auto upload = [&] {
    recorder().OnClickLessonStatsBtn();
    until_uploads_end();
    return server.take_accepted();
  };
  server.connect();
  play("M1", "L1", {1, 2});
  server.fail(3, Reply::text("03"));
  EXPECT_THAT(upload(), SizeIs(2));
  EXPECT_TRUE(logged.contains("error occured while updating the activity entry(L1_P1 ,of userID 7) info"));
  // The module and the lesson were accepted, and the lesson's mark keeps the user id of its activities.
  EXPECT_THAT(
      upload(),
      ElementsAre("setActivityScore.php?userID=7&moduleName=M1&lessonName=L1&activityName=P1&activityScore="
                  "100&activityType=Qcm"
                  "&nbreOfCorrectAnswers=1&nbreOfWrongAnswers=0",
                  HasSubstr("activityName=P2")));
  player().LoadPlayerByName("Zoé & co");
  EXPECT_THAT(upload(), IsEmpty());
  EXPECT_TRUE(logged.contains("M1 didn't change!"));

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
    until_uploads_end();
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

TEST_F(Sessions, AFailedScoreRequestHoldsBackWhatDependsOnItAndTheNextRunSendsOnlyThat) {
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
    until_uploads_end();
    return score_nodes(server.take_accepted());
  };
  const std::vector<std::string> everything = {"M1",    "M1 L1",    "M1 L1 P1", "M1 L2",  "M1 L2 P1", "M2",
                                               "M2 L1", "M2 L1 P1", "M10",      "M10 L1", "M10 L1 P1"};
  const auto all_but = [&](std::set<std::string> left_out) {
    std::vector<std::string> nodes = everything;
    std::erase_if(nodes, [&](const std::string& node) { return left_out.contains(node); });
    return nodes;
  };
  struct Case {
    int failing;  // the nth request of the run
    Reply reply;
    std::vector<std::string> accepted;
  };
  const Case cases[] = {
      // A module's own failure ends the run: M10 is not tried.
      {6, Reply::text("02"), {"M1", "M1 L1", "M1 L1 P1", "M1 L2", "M1 L2 P1"}},
      {1, Reply::text("01"), {}},
      // A lesson's holds back the rest of its module only.
      {2, Reply::text("03"), {"M1", "M2", "M2 L1", "M2 L1 P1", "M10", "M10 L1", "M10 L1 P1"}},
      {7, kPortalPage, all_but({"M2 L1", "M2 L1 P1"})},
      // A reply without the user id that the activities need.
      {7, Reply::text("00"), all_but({"M2 L1", "M2 L1 P1"})},
      // An activity's, the rest of its lesson only.
      {3, Reply::text("01"), all_but({"M1 L1 P1"})},
      {8, kPortalPage, all_but({"M2 L1 P1"})},
      {11, Reply::text("03"), all_but({"M10 L1 P1"})},
      // A failure in transport ends the run wherever it comes.
      {2, Reply::dropped_connection(), {"M1"}},
      {6, Reply::text("", 500), {"M1", "M1 L1", "M1 L1 P1", "M1 L2", "M1 L2 P1"}},
      {3, kCutReply, {"M1", "M1 L1"}},
  };
  for (const auto& [failing, reply, accepted] : cases) {
    SCOPED_TRACE(testing::Message() << failing << " " << reply.bytes);
    player().oldPlayerModulesAndLessonsAndQuestionsScores = {};
    server.fail(failing, reply);
    EXPECT_THAT(run(), testing::ContainerEq(accepted));
    std::vector<std::string> rest = everything;
    std::erase_if(rest, [&](const std::string& node) { return std::ranges::count(accepted, node) > 0; });
    EXPECT_THAT(run(), testing::ContainerEq(rest)) << "what the server accepted is not sent again";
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

// The connectivity test of the first quitting run gets no answer, for longer than the wait. The wait ends 7 s
// after the request all the same, in the background too, where real time stands still; or sooner when a
// second request starts a run that the server answers.
TEST_F(Sessions, AQuitThatTheServerLeavesWaitingEndsAfterSevenSecondsOrWithTheRunOfTheNextRequest) {
  const struct {
    const char* name;
    bool asked_again;
    bool in_background;
  } cases[] = {{"asked once", false, false},
               {"asked again after 2 s", true, false},
               {"from the background", false, true}};
  for (const auto& [name, asked_again, in_background] : cases) {
    SCOPED_TRACE(name);
    service<NetLimits>().total = std::chrono::seconds(20);
    std::atomic<int> pings = 0;
    HttpServer ping_page;
    ping_page.answer([&, in_background](const HttpServer::Request&) {
      return ++pings == 1 || in_background ? Reply::silence() : Reply::text("");
    });
    server.connect();
    server.take_accepted();
    override_setting("RILOBIX_PING_URL", ping_page.url());
    play("M1", "L1");
    if (in_background) lifecycle().set_in_background(true);
    const auto since_now = [&](const char* line) {
      return [&, line, before = logged.count(line)] { return logged.count(line) - before; };
    };
    const auto refusals = since_now("do not exit until we send data");
    const auto at = [&, start = app_clock().wall_time()](double time) {
      seconds(start + time - app_clock().wall_time());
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
