#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/records/user_data.h"
#include "progress/upload/server.h"

namespace rilobix {

// Sends what the server has not yet accepted of `sessions`, one blocking request per record. Each record that
// the server accepts is marked at once, with its ids, and `keep` writes the marks down before the next
// request, so that an app killed on the way sends nothing twice. Whatever fails, the records with nothing
// left to send are removed at the end.
void send_session_log(server::Run& run, const std::string& userName, std::vector<gamePlaySession>& sessions,
                      const std::vector<sessionElement>& session_scores, const std::function<void()>& keep);

}  // namespace rilobix
