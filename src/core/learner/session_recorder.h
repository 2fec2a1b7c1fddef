#pragma once

#include "core/records/session_records.h"
#include "engine/scene/component.h"

namespace rilobix {

// Holds the open play-session records, which answers feed and saves carry. dataCollector builds on it to
// close and upload them.
class SessionRecorder : public Component, public OpenRecords {};

}  // namespace rilobix
