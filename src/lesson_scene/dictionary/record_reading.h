#pragma once

#include <functional>
#include <memory>

#include "engine/scene/assets.h"
#include "lesson_scene/dictionary/records.h"

namespace rilobix {
class Worker;
}

namespace rilobix::Pictionary {

// Begins to read a record on the thread of the records, and gives what AssetOnDemand::read_ahead takes: on
// the main thread, it waits for what remains of the reading and reads the record's language, which is an
// asset. A file that fails is logged as the assets are, and gives null. The other thread touches neither the
// assets nor a scene; a reading that nobody waits for any more by the time its turn comes is skipped.
std::function<std::shared_ptr<LangDic>()> read_ahead(const AssetFile& file);

// Runs the readings one at a time, in the order they were begun.
Worker& reading_thread();

}  // namespace rilobix::Pictionary
