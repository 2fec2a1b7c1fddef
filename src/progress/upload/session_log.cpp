#include "progress/upload/session_log.h"

#include <algorithm>
#include <optional>

#include "engine/base/log.h"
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
TaskOf<Sent> send_session(server::Run run, std::string userName, std::shared_ptr<gamePlaySession> session,
                          std::optional<sessionElement> scores) {
  Sent sent = Sent::kNothing;
  try {
    if (!session->isSent) {
      const sessionElement* with_scores = scores ? &*scores : nullptr;
      const Reply reply =
          co_await run.request(session_script(with_scores), session_fields(userName, *session, with_scores));
      if (!succeeded(uploadSessionData(reply, *session))) co_return Sent::kStop;
      sent = Sent::kSome;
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
        sent = Sent::kSome;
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
        sent = Sent::kSome;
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

}  // namespace

// Nothing else removes a session while the run holds the profile, and a new one goes at the end, so the run
// keeps its place in the list by position; the dates tell whether the list was read again from elsewhere.
TaskOf<void> send_session_log(server::Run run, std::shared_ptr<UploadedProfile> profile) {
  std::size_t position = 0;
  while (!run.over()) {
    const Profile* before = profile->find();
    if (!before || position >= before->sessions.size()) co_return;
    const auto session = std::make_shared<gamePlaySession>(before->sessions[position]);
    const Sent sent = co_await send_session(run, profile->name(), session, scores_of(*before, *session));

    Profile* after = profile->find();
    if (!after) co_return;
    std::vector<gamePlaySession>& sessions = after->sessions;
    auto registered = sessions.begin() + static_cast<std::ptrdiff_t>(std::min(position, sessions.size()));
    if (registered == sessions.end() || !same_session(*registered, *session))
      registered =
          std::ranges::find_if(sessions, [&](const auto& each) { return same_session(each, *session); });
    if (registered != sessions.end()) *registered = *session;
    const std::size_t count = sessions.size();
    remove_finished(sessions);
    if (sessions.size() == count) ++position;
    if ((sent != Sent::kNothing || sessions.size() != count) && !profile->keep()) {
      log::warning("what the server accepted could not be written down: the rest waits for the next run");
      co_return;
    }
    if (sent == Sent::kStop) co_return;
  }
}

}  // namespace rilobix
