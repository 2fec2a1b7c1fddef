#pragma once

#include <string>
#include <vector>

#include "core/records/user_data.h"

namespace rilobix {

// Sends what the server has not yet accepted of `sessions`, one blocking request per record. Whatever fails,
// accepted records are marked, and those with nothing left to send are removed.
void send_session_log(const std::string& userName, std::vector<gamePlaySession>& sessions,
                      const std::vector<sessionElement>& session_scores);

}  // namespace rilobix
