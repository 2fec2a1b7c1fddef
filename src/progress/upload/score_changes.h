#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/records/score_records.h"
#include "progress/upload/server.h"

namespace rilobix {

// Sends the nodes of `tree` that are new or differ from `last_sent`, one blocking request each, and copies
// each node that the server accepts into `last_sent` at once; `keep` writes it down before the next request.
// A lesson's activities need the user id of its own reply, so the lesson goes again until all of them are
// accepted. True when the server accepted them all; throws when the run is over.
bool send_score_changes(server::Run& run, const std::string& userName, const std::vector<moduleElement>& tree,
                        std::vector<moduleElement>& last_sent, const std::function<void()>& keep);

}  // namespace rilobix
