#include "progress/upload/session_log.h"

#include <algorithm>
#include <optional>

#include "engine/base/log.h"
#include "engine/base/service.h"
#include "progress/scores/score_tree.h"
#include "progress/upload/server.h"

namespace rilobix {
namespace {

using server::getDatetimeStringInMysqlFormat;
using server::GetDeviceID;
using server::number;
using server::Reply;
using server::requestResult;
using server::succeeded;

const std::string kScripts = "Core_db/sendDataToRemoteServer/";

std::string date(const std::string& stored) { return getDatetimeStringInMysqlFormat(stored); }

std::string session_script(const sessionElement* scores) {
  return kScripts + (scores ? "saveSession_Tallyo.php" : "saveSession.php");
}

http::Fields session_fields(const std::string& userName, const gamePlaySession& session,
                            const sessionElement* scores) {
  const std::string start = date(session.startTime);
  const std::string finish = date(session.finishDate);
  if (!scores)
    return {
        {"userName", userName}, {"startDate", start}, {"finishDate", finish}, {"deviceID", GetDeviceID()}};
  return {{"userName", userName},
          {"deviceID", GetDeviceID()},
          {"startDate", start},
          {"finishDate", finish},
          {"score", number(scores->score)},
          {"duration", number(scores->sessionDuration)},
          {"progress", number(scores->sessionProgress)},
          {"numberOfCorrectAnswers", number(scores->nbreCorrectAnswers)},
          {"numberOfWrongAnswers", number(scores->nbreWrongAnswers)}};
}

http::Fields module_fields(const gamePlaySession& session, const moduleHistory& played) {
  return {{"userID", session.userID},
          {"startDate", date(played.startTime)},
          {"finishDate", date(played.finishDate)},
          {"moduleName", played.moduleName},
          {"moduleScore", number(played.moduleScore)},
          {"sessionID", session.sessionID}};
}

http::Fields lesson_fields(const gamePlaySession& session, const moduleHistory& played,
                           const lessonHistory& lesson) {
  return {{"userID", session.userID},
          {"startDate", date(lesson.startDate)},
          {"finishDate", date(lesson.finishDate)},
          {"lessonName", lesson.lessonName},
          {"lessonScore", number(lesson.lessonScore)},
          {"moduleID", played.moduleID},
          {"lessonDuration", number(lesson.lessonDuration)},
          {"activitiesPlayed", lesson.allQuestions},
          {"totalNbreOfActivities", number(lesson.totalNbreOfActivities)}};
}

// Each of these three marks its record as sent, with the server's ids, when the reply accepts it.

requestResult uploadSessionData(const Reply& reply, gamePlaySession& session) {
  if (const auto reason = reply.refusal({{"02", "problem occured while adding the session"},
                                         {"03", "problem occured while retrieving the sessionID"}})) {
    return {false, *reason};
  }
  if (reply.identifier("sid:").empty()) return {false, "session ID is null or empty"};
  if (reply.identifier("userid:").empty()) return {false, "UserID is null or empty"};
  session.sessionID = reply.identifier("sid:");
  session.userID = reply.identifier("userid:");
  session.isSent = true;
  return {true, session.sessionID + " " + session.userID};
}

requestResult uploadModuleData(const Reply& reply, moduleHistory& played) {
  if (const auto reason = reply.refusal({{"02", "problem occured while adding the module"},
                                         {"03", "problem occured while retrieving the moduleID"}})) {
    return {false, *reason};
  }
  if (reply.identifier("mid:").empty()) return {false, "moduleID is null or empty"};
  played.moduleID = reply.identifier("mid:");
  played.isSent = true;
  return {true, played.moduleID};
}

requestResult uploadLessonData(const Reply& reply, lessonHistory& lesson) {
  if (const auto reason = reply.refusal({{"02", "problem occured while adding the lesson"}}))
    return {false, *reason};
  lesson.isSent = true;
  return {true, "lesson added!"};
}

// Which registered session a copy was taken of.
bool same_session(const gamePlaySession& one, const gamePlaySession& other) {
  return one.startTime == other.startTime && one.finishDate == other.finishDate;
}

std::optional<sessionElement> scores_of(const Profile& profile, const gamePlaySession& session) {
  const std::string name = ScoreTree::getFormatedSessionName(session.startTime);
  for (const sessionElement& scores : profile.oldSessionsElements) {
    if (scores.name == name) return scores;
  }
  return std::nullopt;
}

// A session that a run sends, with the marks of what the server has accepted of it so far. A quit writes them
// down when the run cannot, so that only the request on its way goes again.
struct OnItsWay {
  server::Run run;
  std::shared_ptr<UploadedProfile> profile;
  // Where the session is in the profile's list.
  std::size_t position = 0;
  gamePlaySession session;
  bool marked = false;
};

struct SessionsOnTheirWay {
  std::vector<std::shared_ptr<OnItsWay>> sessions;
};

// Lists a session for as long as its requests go on.
class Listed {
 public:
  explicit Listed(std::shared_ptr<OnItsWay> way) : way_(way.get()) {
    service<SessionsOnTheirWay>().sessions.push_back(std::move(way));
  }
  ~Listed() {
    if (SessionsOnTheirWay* listed = existing_service<SessionsOnTheirWay>())
      std::erase_if(listed->sessions, [this](const auto& each) { return each.get() == way_; });
  }
  Listed(const Listed&) = delete;
  Listed& operator=(const Listed&) = delete;

 private:
  const OnItsWay* way_;
};

// What a session's requests came to.
enum class Sent {
  kNothing,
  // Some records were accepted; the run goes on with the next session.
  kSome,
  // The session was refused, which holds back those after it.
  kStop,
};

// Sends what is left of one session, marking the copy. A refused module holds back the rest of the session, a
// refused lesson the rest of its module.
TaskOf<Sent> send_session(std::shared_ptr<OnItsWay> way, std::optional<sessionElement> scores) {
  const server::Run run = way->run;
  const std::string userName = way->profile->name();
  gamePlaySession* const session = &way->session;
  Sent sent = Sent::kNothing;
  const auto accepted = [&] {
    way->marked = true;
    sent = Sent::kSome;
  };
  try {
    if (!session->isSent) {
      const sessionElement* with_scores = scores ? &*scores : nullptr;
      const Reply reply =
          co_await run.request(session_script(with_scores), session_fields(userName, *session, with_scores));
      if (!succeeded(uploadSessionData(reply, *session))) co_return Sent::kStop;
      accepted();
    }
    if (session->userID.empty()) co_return sent;
    for (moduleHistory& played : session->modulesPlayed) {
      if (!played.isSent) {
        if (session->sessionID.empty()) {
          succeeded({false, "sessionID is empty or null"});
          co_return sent;
        }
        const Reply reply =
            co_await run.request(kScripts + "saveModule.php", module_fields(*session, played));
        if (!succeeded(uploadModuleData(reply, played))) co_return sent;
        accepted();
      }
      for (lessonHistory& lesson : played.lessons_histories) {
        if (lesson.isSent) continue;
        if (played.moduleID.empty()) {
          succeeded({false, "moduleID is empty or null"});
          break;
        }
        log::info("lesson {} --> {}", lesson.lessonName, lesson.allQuestions);
        const Reply reply =
            co_await run.request(kScripts + "saveLesson.php", lesson_fields(*session, played, lesson));
        if (!succeeded(uploadLessonData(reply, lesson))) break;
        accepted();
      }
    }
  } catch (const std::exception& failure) {
    // The marks of what was accepted are still to be written down.
    log::warning("the session log was not sent in full: {}", failure.what());
    run.end();
  }
  co_return sent;
}

void remove_finished(std::vector<gamePlaySession>& sessions) {
  for (gamePlaySession& session : sessions) {
    for (moduleHistory& played : session.modulesPlayed) {
      std::erase_if(played.lessons_histories, [](const lessonHistory& lesson) { return lesson.isSent; });
    }
    std::erase_if(session.modulesPlayed,
                  [](const moduleHistory& played) { return played.lessons_histories.empty(); });
  }
  std::erase_if(sessions, [](const gamePlaySession& session) { return session.modulesPlayed.empty(); });
}

// What marking a session came to in its profile.
enum class Kept {
  kGone,  // the profile was deleted
  kNothingNew,
  kWritten,
  kRefused,
};

// Puts the marked copy in the place of the registered session, removes what has nothing left to send and
// writes the profile when that changed it. The position moves past the session unless it was removed.
Kept write_down(OnItsWay& way) {
  Profile* after = way.profile->find();
  if (!after) return Kept::kGone;
  std::vector<gamePlaySession>& sessions = after->sessions;
  auto registered = sessions.begin() + static_cast<std::ptrdiff_t>(std::min(way.position, sessions.size()));
  if (registered == sessions.end() || !same_session(*registered, way.session))
    registered =
        std::ranges::find_if(sessions, [&](const auto& each) { return same_session(each, way.session); });
  if (registered != sessions.end()) *registered = way.session;
  const std::size_t count = sessions.size();
  remove_finished(sessions);
  if (sessions.size() == count) ++way.position;
  if (!way.marked && sessions.size() == count) return Kept::kNothingNew;
  return way.profile->keep() ? Kept::kWritten : Kept::kRefused;
}

}  // namespace

// Nothing else removes a session while the run holds the profile, and a new one goes at the end, so the run
// keeps its place in the list by position; the dates tell whether the list was read again from elsewhere.
TaskOf<void> send_session_log(server::Run run, std::shared_ptr<UploadedProfile> profile) {
  std::size_t position = 0;
  while (!run.over()) {
    const Profile* before = profile->find();
    if (!before || position >= before->sessions.size()) co_return;
    const auto way = std::make_shared<OnItsWay>(OnItsWay{
        .run = run, .profile = profile, .position = position, .session = before->sessions[position]});
    const Listed listed(way);
    const Sent sent = co_await send_session(way, scores_of(*before, way->session));
    if (!way->profile) co_return;  // written down at the quit
    const Kept kept = write_down(*way);
    position = way->position;
    if (kept == Kept::kGone) co_return;
    if (kept == Kept::kRefused) {
      log::warning("what the server accepted could not be written down: the rest waits for the next run");
      co_return;
    }
    if (sent == Sent::kStop) co_return;
  }
}

void write_down_sessions_on_their_way() {
  for (const std::shared_ptr<OnItsWay>& way : service<SessionsOnTheirWay>().sessions) {
    if (!way->profile) continue;
    way->run.end();
    if (way->marked && write_down(*way) == Kept::kRefused)
      log::warning("what the server accepted of a session on its way could not be written down");
    way->profile.reset();
  }
}

}  // namespace rilobix
