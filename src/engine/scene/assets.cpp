#include "engine/scene/assets.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/text.h"

namespace rilobix {
namespace {

// The largest course file that is read whole (scene, prefab, table, text, timeline, dictionary, model): 6
// times a dictionary of 5,000 words (2.5 MB) and 19 times the largest file of the course (a model of 850 KB).
// The parser holds a value whole before it can be refused: a lesson with a label of 64 MB took 11 s and 400
// MB.
constexpr std::uintmax_t kLargestCourseFile = 16 << 20;

bool stays_inside(std::string_view id) {
  return std::ranges::all_of(text::split(id, "/"), files::is_plain_name);
}

}  // namespace

std::string AssetFile::bytes() const {
  return files::read_at_most(path, kLargestCourseFile, "a course file").bytes;
}
Node AssetFile::yaml() const { return Node::parse(bytes(), id); }

std::shared_ptr<TextAsset> TextAsset::load(const AssetFile& file) {
  auto asset = std::make_shared<TextAsset>();
  asset->text = file.bytes();
  asset->file = file.id;
  if (!text::is_valid(asset->text)) throw Error("not valid UTF-8");
  return asset;
}

std::optional<AssetFile> Assets::locate(std::string_view id, Extensions extensions) const {
  if (!stays_inside(id)) return std::nullopt;
  // A written extension is only a hint, so that a recording can replace a generated clip of another format.
  const auto written =
      std::ranges::find_if(extensions, [&](auto extension) { return id.ends_with(extension); });
  std::vector<std::string> names;
  if (written != extensions.end()) {
    names.emplace_back(id);
    id.remove_suffix(written->size());
  }
  for (const std::string_view extension : extensions) names.push_back(std::string(id).append(extension));

  for (const std::filesystem::path& root : roots) {
    for (const std::string& name : names) {
      std::error_code ignored;
      if (std::filesystem::is_regular_file(root / name, ignored)) return AssetFile{name, root / name};
    }
  }
  return std::nullopt;
}

AssetFile Assets::require_file(const Node& id, Extensions extensions) const {
  if (auto file = locate(id.as_text(), extensions)) return *file;
  const auto neighbours = list(std::filesystem::path(id.as_text()).parent_path().string(), extensions);
  const std::vector<std::string> known(neighbours.begin(), neighbours.end());
  id.fail(fmt::format("there is no asset \"{}\"{}", id.as_text(), text::suggestion(id.as_text(), known)));
}

std::set<std::string> Assets::list(std::string_view folder, Extensions extensions) const {
  std::set<std::string> ids;
  if (folder.ends_with('/')) folder.remove_suffix(1);
  if (!folder.empty() && !stays_inside(folder)) return ids;
  for (const std::filesystem::path& root : roots) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder, ignored)) {
      if (std::ranges::find(extensions, entry.path().extension().string()) == extensions.end()) continue;
      ids.insert(entry.path().lexically_relative(root).replace_extension().string());
    }
  }
  return ids;
}

void Assets::release_unused() {
  while (std::erase_if(cache_, [](const auto& entry) { return entry.second.use_count() == 1; }) > 0) {
  }
}

std::shared_ptr<Asset> Assets::cached(std::type_index type, const AssetFile& file, Loader loader) {
  const auto [entry, is_new] = cache_.try_emplace({type, file.path.string()});
  if (!is_new) return entry->second;
  try {
    entry->second = loader(file);
    if (entry->second) entry->second->name = file.path.stem().string();
  } catch (const std::exception& failure) {
    report_failure(file, failure);
  }
  return entry->second;
}

void Assets::report_failure(const AssetFile& file, const std::exception& failure) {
  const bool names_file = text::contains(failure.what(), file.id);
  log::error("{}{}", names_file ? "" : file.id + ": ", failure.what());
}

void Assets::report_missing(std::string_view id) {
  if (reported_.emplace(id).second) log::error("there is no asset \"{}\"", id);
}

}  // namespace rilobix
