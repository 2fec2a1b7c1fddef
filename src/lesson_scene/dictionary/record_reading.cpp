#include "lesson_scene/dictionary/record_reading.h"

#include <future>
#include <optional>

#include "engine/base/worker.h"
#include "engine/scene/type.h"
#include "lesson_scene/lesson_scene_state.h"

namespace rilobix::Pictionary {
namespace {

constexpr std::string_view kLanguage = "language";

// All but the language.
struct Read {
  std::shared_ptr<LangDic> record;
  std::optional<Node> language;
  std::shared_ptr<const WordIndex> index;
};

Read read_apart(const AssetFile& file) {
  const Node root = file.yaml();
  Read read{.record = std::make_shared<LangDic>()};
  const TypeInfo& type = type_of<LangDic>();
  ReadContext outside_a_scene;
  for (const Node& entry : root.entries()) {
    if (entry.key() == kLanguage) {
      read.language = entry;
    } else {
      type.field(entry.key(), entry).read(read.record.get(), entry, outside_a_scene);
    }
  }
  read.index = std::make_shared<const WordIndex>(read.record);
  return read;
}

}  // namespace

Worker& reading_thread() {
  std::optional<Worker>& reader = lesson_scene_state().dictionary_reader;
  if (!reader) reader.emplace();
  return *reader;
}

std::function<std::shared_ptr<LangDic>()> read_ahead(const AssetFile& file, Indexed indexed) {
  // Described here, so that the other thread only reads the descriptions.
  type_of<LangDic>();
  type_of<Theme>();
  type_of<Word>();
  type_of<wordVariant>();
  const auto wanted = std::make_shared<bool>(true);
  std::shared_future<Read> reading =
      reading_thread().submit([file, still_wanted = std::weak_ptr(wanted)]() -> Read {
        if (still_wanted.expired()) return {};
        return read_apart(file);
      });
  return [file, wanted, reading = std::move(reading),
          indexed = std::move(indexed)]() -> std::shared_ptr<LangDic> {
    try {
      const Read& read = reading.get();
      if (read.language) read.record->language = read_value<Language>(*read.language);
      read.record->name = file.path.stem().string();
      indexed(read.index);
      return read.record;
    } catch (const std::exception& failure) {
      Assets::report_failure(file, failure);
      return nullptr;
    }
  };
}

}  // namespace rilobix::Pictionary
