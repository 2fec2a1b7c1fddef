/*
 * Sends a profile's sessions, modules and lessons one record at a time, parents first, because the
 * ids that the server gives a session or module go into the requests of what lies beneath it.
 * send_session_log takes the profile afresh on each turn, asks next_session_step what is due, and
 * lets send make the request and turn the reply into a verdict. An accepted record is marked in
 * the journal before the next request; a refused one goes through hold_back. When the due session
 * changes, write_down drops finished records and writes the profile, which shifts the positions
 * that steps rely on.
 */
#include "progress/upload/session_log.h"

#include <algorithm>
#include <optional>

#include "engine/base/log.h"
#include "progress/scores/score_tree.h"
#include "progress/upload/data_uploader.h"
#include "progress/upload/server.h"

namespace rilobix {
namespace {

using server::getDatetimeStringInMysqlFormat;
using server::GetDeviceID;
using server::number;
using server::refused;
using server::Reply;
using server::Verdict;

const std::string kScripts = "Core_db/sendDataToRemoteServer/";

std::string date(const std::string& stored) { return getDatetimeStringInMysqlFormat(stored); }

// Hangs on the same pointer as session_fields, so both must get the same value: the script for
// scores goes with the nine fields, the other with the four.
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

// The sessionID is the one that the session's own reply brought; next_session_step offers no
// module while it is empty.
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

// An accepted reply becomes a mark: the kind, the session's two dates as the record stores them,
// not as the request formats them, then the two ids.
Verdict uploadSessionData(const Reply& reply, const gamePlaySession& session) {
  if (const auto reason = reply.refusal({{"02", "problem occured while adding the session"},
                                         {"03", "problem occured while retrieving the sessionID"}})) {
    return refused(*reason);
  }
  // Without both ids none of the session's modules could be sent, so such a reply counts as a
  // refusal and the session stays unmarked.
  if (reply.identifier("sid:").empty()) return refused("session ID is null or empty");
  if (reply.identifier("userid:").empty()) return refused("UserID is null or empty");
  return Verdict(
      UploadJournal::Mark({std::string(UploadJournal::kSession), session.startTime, session.finishDate,
                           reply.identifier("sid:"), reply.identifier("userid:")}));
}

Verdict uploadModuleData(const Reply& reply, const gamePlaySession& session, const moduleHistory& played) {
  if (const auto reason = reply.refusal({{"02", "problem occured while adding the module"},
                                         {"03", "problem occured while retrieving the moduleID"}})) {
    return refused(*reason);
  }
  // The lessons need this id in their requests, so a reply without it is refused as well.
  if (reply.identifier("mid:").empty()) return refused("moduleID is null or empty");
  return Verdict(
      UploadJournal::Mark({std::string(UploadJournal::kModule), session.startTime, session.finishDate,
                           played.moduleName, played.startTime, reply.identifier("mid:")}));
}

// No id is read here, since nothing is sent beneath a lesson. The mark names it by its session's
// dates, its module's name and start, and its own name and start.
Verdict uploadLessonData(const Reply& reply, const gamePlaySession& session, const moduleHistory& played,
                         const lessonHistory& lesson) {
  if (const auto reason = reply.refusal({{"02", "problem occured while adding the lesson"}}))
    return refused(*reason);
  return Verdict(
      UploadJournal::Mark({std::string(UploadJournal::kLesson), session.startTime, session.finishDate,
                           played.moduleName, played.startTime, lesson.lessonName, lesson.startDate}));
}

// Works from the bottom up, so that one pass clears all levels: when a session's only module has
// two sent lessons, both go, then the empty module, then the empty session. One unsent lesson
// keeps its module and session in place.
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

// The request of a step and its verdict. The records are copies: the profile may change while it waits.
TaskOf<Verdict> send(server::Run run, std::string userName, SessionStep step, gamePlaySession session,
                     std::optional<sessionElement> scores) {
  if (step.kind == SessionStep::Kind::session) {
    // Points into this coroutine's own parameter, which lives as long as the request waits.
    const sessionElement* with_scores = scores ? &*scores : nullptr;
    const Reply reply =
        co_await run.request(session_script(with_scores), session_fields(userName, session, with_scores));
    co_return uploadSessionData(reply, session);
  }
  // A reference into the session copy held by this coroutine, so it stays valid over the wait
  // below. A position outside the list throws, which send_session_log catches.
  const moduleHistory& played = session.modulesPlayed.at(step.module);
  if (step.kind == SessionStep::Kind::module) {
    const Reply reply = co_await run.request(kScripts + "saveModule.php", module_fields(session, played));
    co_return uploadModuleData(reply, session, played);
  }
  const lessonHistory& lesson = played.lessons_histories.at(step.lesson);
  log::info("lesson {} --> {}", lesson.lessonName, lesson.allQuestions);
  const Reply reply =
      co_await run.request(kScripts + "saveLesson.php", lesson_fields(session, played, lesson));
  co_return uploadLessonData(reply, session, played, lesson);
}

// Removes what has nothing left to send and writes the profile with its marks, once a session.
TaskOf<bool> write_down(std::shared_ptr<UploadedProfile> profile) {
  // find() must come first: keep() writes the profile that the last find() gave, and the removal
  // is done in that same object.
  Profile* now = profile->find();
  if (!now) co_return false;
  remove_finished(now->sessions);
  // A failed write does not end the run, so the result is still true; only a missing profile gives
  // false.
  if (!co_await profile->keep())
    log::warning("the profile of {} could not be written: its marks stay in its journal", profile->name());
  co_return true;
}

}  // namespace

// Dates rather than a position, because write_down moves the positions while the held keys must
// last for the whole run. A module started at C and named M, in a session from A to B, gets
// "A|B|M|C".
std::string key_of(const gamePlaySession& session) { return session.startTime + "|" + session.finishDate; }
std::string key_of(const gamePlaySession& session, const moduleHistory& played) {
  return key_of(session) + "|" + played.moduleName + "|" + played.startTime;
}

std::optional<SessionStep> next_session_step(const std::vector<gamePlaySession>& sessions,
                                             const SessionsHeldBack& held) {
  if (held.all) return std::nullopt;
  // Walks the log depth first. With session 0 finished, session 1 and its module 0 sent with their
  // ids, and lesson 2 the first unsent there, the step is {lesson, 1, 0, 2}. Positions that a kind
  // does not use stay 0, so two steps can be compared whole.
  for (std::size_t s = 0; s < sessions.size(); ++s) {
    const gamePlaySession& session = sessions[s];
    if (!session.isSent) return SessionStep{SessionStep::Kind::session, s};
    // Reached only by a session marked sent. Without its ids, or after a refused module, its
    // modules are passed over and the search goes on with the next session.
    if (session.userID.empty() || session.sessionID.empty() || held.sessions.contains(key_of(session)))
      continue;
    for (std::size_t m = 0; m < session.modulesPlayed.size(); ++m) {
      const moduleHistory& played = session.modulesPlayed[m];
      if (!played.isSent) return SessionStep{SessionStep::Kind::module, s, m};
      if (played.moduleID.empty() || held.modules.contains(key_of(session, played))) continue;
      for (std::size_t l = 0; l < played.lessons_histories.size(); ++l) {
        if (!played.lessons_histories[l].isSent) return SessionStep{SessionStep::Kind::lesson, s, m, l};
      }
    }
  }
  return std::nullopt;
}

// Each refusal must hold back at least the refused record, or next_session_step would give the
// same step on the next turn. A refused module 1 stops modules 1 and up of its session, while
// later sessions still go.
void hold_back(const std::vector<gamePlaySession>& sessions, const SessionStep& step,
               SessionsHeldBack& held) {
  const gamePlaySession& session = sessions.at(step.session);
  switch (step.kind) {
    case SessionStep::Kind::session:
      held.all = true;
      break;
    case SessionStep::Kind::module:
      held.sessions.insert(key_of(session));
      break;
    case SessionStep::Kind::lesson:
      held.modules.insert(key_of(session, session.modulesPlayed.at(step.module)));
      break;
  }
}

// The profile is taken again after each wait. The steps find their records by position in it: a session
// registered meanwhile goes at the end, and nothing else removes one but this run, between two sessions.
TaskOf<void> send_session_log(server::Run run, std::shared_ptr<UploadedProfile> profile) {
  SessionsHeldBack held;
  std::optional<std::string> marked;  // the session whose marks are in the journal alone
  while (!run.over()) {
    const Profile* before = profile->find();
    if (!before) co_return;
    const std::optional<SessionStep> step = next_session_step(before->sessions, held);
    // Empty when nothing is due. A real key contains "|", so the empty one differs from any marked
    // session, and the last session is written down too before the run ends.
    const std::string session_key = step ? key_of(before->sessions[step->session]) : "";
    if (marked && *marked != session_key) {
      marked.reset();
      // False means that the profile is gone, so there is nothing left to send for.
      if (!co_await write_down(profile)) co_return;
      continue;  // the positions moved
    }
    if (!step) co_return;
    // A copy, because what find() gave is valid only until the next wait.
    const gamePlaySession session = before->sessions[step->session];
    std::optional<sessionElement> scores;
    // Only a session's request carries scores; they are looked up by its start time.
    if (step->kind == SessionStep::Kind::session)
      scores = dataUploader::getOldSessionElementByName(session.startTime, before->oldSessionsElements);
    const server::OnItsWay on_its_way;
    Verdict verdict;
    try {
      verdict = co_await send(run, profile->name(), *step, session, std::move(scores));
    } catch (const std::exception& failure) {
      log::warning("the session log was not sent in full: {}", failure.what());
      // Leaves the loop instead of returning, so that marks already made are still written down
      // below.
      break;
    }
    if (verdict.accepted) {
      // The mark must be in the journal before the next request: it is what keeps the accepted
      // record from being sent again.
      if (!co_await profile->mark(*verdict.accepted)) {
        log::warning("what the server accepted could not be written down: the rest waits for the next run");
        co_return;
      }
      marked = session_key;
      // A record that its mark did not find would be sent again and again.
      const Profile* now = profile->find();
      // The same step for the same session means that the plan has not moved on. The key is
      // compared too, since a position alone does not tell which session stands there.
      if (now && next_session_step(now->sessions, held) == step &&
          key_of(now->sessions[step->session]) == session_key) {
        log::error("a record that the server accepted is not marked: the run ends");
        break;
      }
    } else if (const Profile* now = profile->find()) {
      log::warning("{}", verdict.refusal);
      hold_back(now->sessions, *step, held);
    }
  }
  // Reached by a break or when the run is over, with a session's marks perhaps still in the
  // journal alone.
  if (marked) co_await write_down(profile);
}

}  // namespace rilobix
