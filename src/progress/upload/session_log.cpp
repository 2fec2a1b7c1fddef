#include "progress/upload/session_log.h"

#include <unordered_map>

#include "engine/base/log.h"
#include "progress/scores/score_tree.h"
#include "progress/upload/server.h"

namespace rilobix {
namespace {

using namespace server;

const std::string kScripts = "Core_db/sendDataToRemoteServer/";

std::string date(const std::string& stored) { return getDatetimeStringInMysqlFormat(stored); }

Reply request_session(Run& run, const std::string& userName, const gamePlaySession& session,
                      const sessionElement* scores) {
  const std::string start = date(session.startTime);
  const std::string finish = date(session.finishDate);
  if (!scores) {
    return run.request(
        kScripts + "saveSession.php",
        {{"userName", userName}, {"startDate", start}, {"finishDate", finish}, {"deviceID", GetDeviceID()}});
  }
  return run.request(kScripts + "saveSession_Tallyo.php",
                     {{"userName", userName},
                      {"deviceID", GetDeviceID()},
                      {"startDate", start},
                      {"finishDate", finish},
                      {"score", number(scores->score)},
                      {"duration", number(scores->sessionDuration)},
                      {"progress", number(scores->sessionProgress)},
                      {"numberOfCorrectAnswers", number(scores->nbreCorrectAnswers)},
                      {"numberOfWrongAnswers", number(scores->nbreWrongAnswers)}});
}

// Each of these three marks its record as sent, with the server's ids, when it succeeds.

requestResult uploadSessionData(Run& run, const std::string& userName, gamePlaySession& session,
                                const sessionElement* scores) {
  const Reply reply = request_session(run, userName, session, scores);
  if (const auto reason = reply.failure({{"02", "problem occured while adding the session"},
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

requestResult uploadModuleData(Run& run, const std::string& userID, const std::string& sessionID,
                               moduleHistory& played) {
  if (sessionID.empty()) return {false, "sessionID is empty or null"};
  const Reply reply = run.request(kScripts + "saveModule.php", {{"userID", userID},
                                                                {"startDate", date(played.startTime)},
                                                                {"finishDate", date(played.finishDate)},
                                                                {"moduleName", played.moduleName},
                                                                {"moduleScore", number(played.moduleScore)},
                                                                {"sessionID", sessionID}});
  if (const auto reason = reply.failure({{"02", "problem occured while adding the module"},
                                         {"03", "problem occured while retrieving the moduleID"}})) {
    return {false, *reason};
  }
  if (reply.identifier("mid:").empty()) return {false, "moduleID is null or empty"};
  played.moduleID = reply.identifier("mid:");
  played.isSent = true;
  return {true, played.moduleID};
}

requestResult uploadLessonData(Run& run, const std::string& userID, const std::string& moduleID,
                               lessonHistory& lesson) {
  if (moduleID.empty()) return {false, "moduleID is empty or null"};
  log::info("lesson {} --> {}", lesson.lessonName, lesson.allQuestions);
  const Reply reply = run.request(kScripts + "saveLesson.php",
                                  {{"userID", userID},
                                   {"startDate", date(lesson.startDate)},
                                   {"finishDate", date(lesson.finishDate)},
                                   {"lessonName", lesson.lessonName},
                                   {"lessonScore", number(lesson.lessonScore)},
                                   {"moduleID", moduleID},
                                   {"lessonDuration", number(lesson.lessonDuration)},
                                   {"activitiesPlayed", lesson.allQuestions},
                                   {"totalNbreOfActivities", number(lesson.totalNbreOfActivities)}});
  if (const auto reason = reply.failure({{"02", "problem occured while adding the lesson"}}))
    return {false, *reason};
  if (!reply.has_status_code()) return {false, std::string(kNoStatusCode)};
  lesson.isSent = true;
  return {true, "lesson added!"};
}

void send_modules(Run& run, gamePlaySession& session, const std::function<void()>& keep) {
  if (session.userID.empty()) return;
  for (moduleHistory& played : session.modulesPlayed) {
    if (!played.isSent) {
      if (!succeeded(uploadModuleData(run, session.userID, session.sessionID, played))) return;
      keep();
    }
    for (lessonHistory& lesson : played.lessons_histories) {
      if (lesson.isSent) continue;
      if (!succeeded(uploadLessonData(run, session.userID, played.moduleID, lesson))) break;
      keep();
    }
  }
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

void send_session_log(Run& run, const std::string& userName, std::vector<gamePlaySession>& sessions,
                      const std::vector<sessionElement>& session_scores, const std::function<void()>& keep) {
  std::unordered_map<std::string_view, const sessionElement*> scores_by_name;
  for (const sessionElement& scores : session_scores) scores_by_name.emplace(scores.name, &scores);
  const auto getOldSessionElementByName = [&](const gamePlaySession& session) {
    const auto found = scores_by_name.find(ScoreTree::getFormatedSessionName(session.startTime));
    return found == scores_by_name.end() ? nullptr : found->second;
  };

  try {
    for (gamePlaySession& session : sessions) {
      if (!session.isSent) {
        if (!succeeded(uploadSessionData(run, userName, session, getOldSessionElementByName(session)))) break;
        keep();
      }
      send_modules(run, session, keep);
    }
  } catch (const std::exception& failure) {
    log::warning("the session log was not sent in full: {}", failure.what());
  }
  remove_finished(sessions);
}

}  // namespace rilobix
