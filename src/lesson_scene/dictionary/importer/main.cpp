// Imports the dictionary's tables for the build: rilobix-dictionary CONTENT GENERATED. See
// docs/dictionary.md.

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/engine_state.h"
#include "engine/scene/type.h"
#include "lesson_scene/dictionary/table_import.h"
#include "lesson_scene/lesson_scene_state.h"

namespace rilobix::Pictionary {

using Json = nlohmann::ordered_json;

// The library writes a value that is not listed here as the first entry, "None", so a new gender
// needs its own line.
NLOHMANN_JSON_SERIALIZE_ENUM(Gender, {{Gender::None, "None"},
                                      {Gender::Male, "Male"},
                                      {Gender::Female, "Female"},
                                      {Gender::Plural, "Plural"}})

void to_json(Json& json, const wordVariant& variant) {
  // A list of pairs that begin with strings becomes an object. Json is the ordered kind, so fields
  // keep this order and the same data gives the same text, on which write_if_changed relies.
  json = {{"textFr", variant.textFr},
          {"alternativeTexts", variant.alternativeTexts},
          {"id", variant.id},
          {"textEn", variant.textEn},
          {"articleFr", variant.articleFr},
          {"articleEN", variant.articleEN},
          {"gender", variant.gender},
          {"imagePath", variant.imagePath},
          {"image", variant.image},
          {"audioClip", variant.audioClip},
          {"examples", variant.examples},
          {"type", variant.type}};
}

void to_json(Json& json, const Word& word) { json = {{"id", word.id}, {"variants", word.variants}}; }

// The library finds these functions through the namespace of their types, so they must stay
// outside the unnamed namespace below. The words are written by the function for Word above.
void to_json(Json& json, const Theme& theme) {
  json = {{"themeEn", theme.themeEn},
          {"themeFr", theme.themeFr},
          {"imagePath", theme.imagePath},
          {"logo", theme.logo},
          {"words", theme.words}};
}

namespace {

// A file whose text would not change is not touched, so it keeps its time of change and nothing
// that goes by that time is done again.
void write_if_changed(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  if (!std::filesystem::exists(file) || files::read(file) != text) files::write(file, text);
}

void import_all(const std::filesystem::path& output) {
  // The first root is the content folder, which main must have set before this call.
  const Node sources =
      Node::parse(files::read(assets().roots.front() / "dictionary/sources.yaml"), "sources.yaml");
  sources.allow_only({"tables", "verbs", "media"});
  const auto verbs = assets().require<TextAsset>(sources.at("verbs"));
  const auto media = sources.find("media") ? assets().require<DicoMedia>(sources.at("media")) : nullptr;
  // An entry's key names both the language and the output: the key "spanish" gives the language
  // "languages/spanish" and the file dictionary/spanish.yaml. Its text names the table.
  for (const Node& table : sources.at("tables").entries()) {
    const auto csv = assets().require<TextAsset>(table);
    // The verbs are tested along with each table, so that missing verbs are reported at an entry
    // of the sources too.
    if (!csv || !verbs) table.fail("the tables cannot be read");
    const Json record = {{"language", "languages/" + table.key()},
                         {"csvFile", table.as_text()},
                         {"themes", import_dictionary(*csv, verbs.get(), media.get())}};
    // JSON is a subset of YAML.
    write_if_changed(output / "dictionary" / (table.key() + ".yaml"), record.dump(1) + '\n');
  }
}

}  // namespace
}  // namespace rilobix::Pictionary

int main(int argc, char** argv) {
  using namespace rilobix;
  try {
    if (argc != 3) throw Error("usage: {} CONTENT GENERATED", argv[0]);
    // A table without headings keeps the columns of the one before.
    const EngineState engine;
    const Installed<LessonSceneState> state;
    // The order matters, since import_all looks for its sources under the first root.
    assets().roots = {argv[1], argv[2]};
    Pictionary::import_all(argv[2]);
    return EXIT_SUCCESS;
  } catch (const std::exception& failure) {
    // The status tells the build of the failure. Records written before it stay in place.
    log::error("{}", failure.what());
    return EXIT_FAILURE;
  }
}
