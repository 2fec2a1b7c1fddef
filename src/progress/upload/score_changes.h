#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/records/score_records.h"
#include "progress/upload/server.h"

namespace rilobix {

// Writes down what the server now holds; false when that could not be done.
using ScoreMarks = std::function<bool(const std::vector<moduleElement>& last_sent)>;

// Sends the nodes of `tree` that are new or differ from `last_sent`, one request each, and copies each node
// that the server accepts into `last_sent`, which `keep` writes down before the next request; the run ends
// when it cannot. A lesson's activities need the user id of its own reply, so the lesson goes again until all
// of them are accepted. True when the server accepted them all; throws when the run is over.
TaskOf<bool> send_score_changes(server::Run run, std::string userName, std::vector<moduleElement> tree,
                                std::vector<moduleElement> last_sent, ScoreMarks keep);

}  // namespace rilobix
