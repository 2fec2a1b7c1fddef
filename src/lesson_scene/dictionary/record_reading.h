#pragma once

#include <functional>
#include <memory>

#include "engine/scene/assets.h"
#include "lesson_scene/dictionary/records.h"
#include "lesson_scene/dictionary/word_index.h"

namespace rilobix {
class Worker;
}

namespace rilobix::Pictionary {

// Begins to read and index a record on the thread of the records, and gives what AssetOnDemand::read_ahead
// takes: on the main thread, it waits for what remains of the reading, reads the record's language, which is
// an asset, and hands the index to `indexed`. A file that fails is logged as the assets are, and gives null.
// The other thread touches neither the assets nor a scene; a reading that nobody waits for any more by the
// time its turn comes is skipped.
using Indexed = std::function<void(std::shared_ptr<const WordIndex>)>;
std::function<std::shared_ptr<LangDic>()> read_ahead(const AssetFile& file, Indexed indexed);

// Runs the readings one at a time, in the order they were begun.
Worker& reading_thread();

}  // namespace rilobix::Pictionary
