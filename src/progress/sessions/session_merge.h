#pragma once

#include "core/records/user_data.h"

namespace rilobix {

// The session with each module once and each of its lessons once; none when it has no module.
std::optional<gamePlaySession> compact_form(const gamePlaySession& session);

// Adds to the cumulative session of `records` what `session` has gained since it was last merged, so it may
// be merged any number of times. False, and no change, when there is nothing played or no progress to score
// it by.
bool merge_into_cumulative(OpenRecords& records, const gamePlaySession& session, const Profile& learner);

}  // namespace rilobix
