#pragma once

#include <functional>
#include <future>
#include <memory>
#include <optional>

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
// time its turn comes is skipped. A record is read from its ready form (ready_form.h) in the cache folder,
// which its first reading makes.
using Indexed = std::function<void(std::shared_ptr<const WordIndex>)>;
std::function<std::shared_ptr<LangDic>()> read_ahead(const AssetFile& file, Indexed indexed);

// The same for a record's language alone, so that a choice among records reads only the one chosen.
class LanguageReading {
 public:
  explicit LanguageReading(const AssetFile& file);

  // Whether language() would not wait.
  bool done() const;
  // On the main thread. A file that fails is logged, and gives none.
  Language language() const;

 private:
  AssetFile file_;
  std::shared_ptr<bool> wanted_;
  std::shared_future<std::optional<Node>> reading_;
};

// Runs the readings one at a time, in the order they were begun.
Worker& reading_thread();

}  // namespace rilobix::Pictionary
