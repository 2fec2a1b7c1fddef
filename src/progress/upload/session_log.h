#pragma once

#include <memory>

#include "progress/upload/server.h"
#include "progress/upload/uploaded_profile.h"

namespace rilobix {

// Sends what the server has not yet accepted of the profile's sessions, one request per record and in order.
// The session list is taken again after each session, so that one registered while a request waited goes in
// the same run. The records of one session are marked as the server accepts them, with its ids, and written
// down once, after its last request: an app killed on the way sends only the parts of that session again. The
// records with nothing left to send are removed then too. The run ends when the marks cannot be written.
TaskOf<void> send_session_log(server::Run run, std::shared_ptr<UploadedProfile> profile);

// At a quit, which does not wait for the replies on their way: writes down what the server accepted of each
// session under way and ends its run, so that the next start sends again only the request on its way.
void write_down_sessions_on_their_way();

}  // namespace rilobix
