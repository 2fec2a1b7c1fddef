#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/records/session_records.h"
#include "progress/upload/server.h"
#include "progress/upload/uploaded_profile.h"

namespace rilobix {

// What a profile's session log owes the server next: a session, a module or a lesson record, by position in
// the profile's list.
struct SessionStep {
  enum class Kind { session, module, lesson };
  Kind kind = Kind::session;
  std::size_t session = 0;
  std::size_t module = 0;
  std::size_t lesson = 0;
  bool operator==(const SessionStep&) const = default;
};

// What the refusals of one run hold back: a refused session those after it, a refused module the rest of
// its session, a refused lesson the rest of its module. By the records' own dates and names.
struct SessionsHeldBack {
  bool all = false;
  std::set<std::string> sessions;
  std::set<std::string> modules;
};

std::string key_of(const gamePlaySession& session);
std::string key_of(const gamePlaySession& session, const moduleHistory& played);

// The plan: the first record in order that is not marked sent and that nothing holds back. A module needs
// its session's ids, a lesson its module's id.
std::optional<SessionStep> next_session_step(const std::vector<gamePlaySession>& sessions,
                                             const SessionsHeldBack& held);
void hold_back(const std::vector<gamePlaySession>& sessions, const SessionStep& step, SessionsHeldBack& held);

// Sends what the server has not yet accepted of the profile's sessions, one request per record and in order.
// The session list is taken again after each request, so that one registered while a request waited goes in
// the same run. Each record that the server accepts is marked in the profile's journal before the next
// request, so that an app killed on the way sends again at most the request on its way; the profile is
// written once a session, with the removal of what has nothing left to send. The run ends when a mark cannot
// be written.
TaskOf<void> send_session_log(server::Run run, std::shared_ptr<UploadedProfile> profile);

}  // namespace rilobix
