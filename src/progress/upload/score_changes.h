#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/records/score_records.h"
#include "progress/upload/server.h"
#include "progress/upload/uploaded_profile.h"

namespace rilobix {

// Sends the nodes of `tree` that are new or differ from the profile's last sent tree, one request each, and
// marks each node that the server accepts in the profile's journal before the next request, which puts it in
// the last sent tree; the run ends when a mark cannot be written. A lesson's activities need the user id of
// its own reply: the lesson's mark holds it until all of them are accepted, so that only those not accepted
// go again. True when the server accepted them all; throws when the run is over.
TaskOf<bool> send_score_changes(server::Run run, std::shared_ptr<UploadedProfile> profile,
                                std::vector<moduleElement> tree);

}  // namespace rilobix
