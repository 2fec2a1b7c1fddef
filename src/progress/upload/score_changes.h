#pragma once

#include <string>
#include <vector>

#include "core/records/score_records.h"

namespace rilobix {

// Sends the nodes of `tree` that are new or differ from `last_sent`, one blocking request each. True when the
// server accepted them all; throws when a request fails in transport.
bool send_score_changes(const std::string& userName, const std::vector<moduleElement>& tree,
                        const std::vector<moduleElement>& last_sent);

}  // namespace rilobix
