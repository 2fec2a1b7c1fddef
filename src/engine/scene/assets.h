#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/base/node.h"
#include "engine/scene/asset.h"

namespace rilobix {

// A file found in one of the content folders.
struct AssetFile {
  std::string id;  // relative to its folder, with the extension
  std::filesystem::path path;

  // The whole file. One of more than 16 MB, far more than a course file takes, is refused unread.
  std::string bytes() const;
  Node yaml() const;
};

// A whole UTF-8 file.
class TextAsset : public Asset {
 public:
  static constexpr std::string_view kExtensions[] = {".txt", ".csv", ".ass", ".ssa"};
  static std::shared_ptr<TextAsset> load(const AssetFile& file);

  std::string text;
  std::string file;  // for messages
};

// Defined in type.h.
template <class T>
void read_record(T& record, const Node& node);

// Finds, loads and caches assets. An id is a path inside the content folders, with or without its extension.
//
// An asset type either has `static constexpr std::string_view kExtensions[]` and
// `static std::shared_ptr<T> load(const AssetFile&)`, which throws on a corrupt file, or it is a described
// record, read from a YAML file. A corrupt file is logged once and gives null.
class Assets {
 public:
  // The first folder that has a file wins.
  std::vector<std::filesystem::path> roots;

  // Null, silently, when there is no such file.
  template <class T>
  std::shared_ptr<T> find(std::string_view id) {
    const auto file = locate(id, extensions<T>());
    return file ? open<T>(*file) : nullptr;
  }

  // A missing file is logged once.
  template <class T>
  std::shared_ptr<T> load(std::string_view id) {
    const auto file = locate(id, extensions<T>());
    if (!file) report_missing(id);
    return file ? open<T>(*file) : nullptr;
  }

  // The asset that a YAML value names; a missing file is an error of that line.
  template <class T>
  std::shared_ptr<T> require(const Node& id) {
    return open<T>(require_file(id, extensions<T>()));
  }

  // All in and below a folder, ordered by id.
  template <class T>
  std::vector<std::shared_ptr<T>> load_all(std::string_view folder) {
    std::vector<std::shared_ptr<T>> all;
    for (const std::string& id : list(folder, extensions<T>())) {
      if (auto asset = find<T>(id)) all.push_back(std::move(asset));
    }
    return all;
  }

  using Extensions = std::span<const std::string_view>;
  std::optional<AssetFile> locate(std::string_view id, Extensions extensions) const;
  AssetFile require_file(const Node& id, Extensions extensions) const;
  // Ids without their extensions.
  std::set<std::string> list(std::string_view folder, Extensions extensions) const;

  // Forgets those that nothing else holds.
  void release_unused();

  // Logs why a file could not be loaded, with its id unless the message names it.
  static void report_failure(const AssetFile& file, const std::exception& failure);

  template <class T>
  static auto extensions() {
    if constexpr (requires { T::kExtensions; }) {
      return Extensions(T::kExtensions);
    } else if constexpr (requires { T::extensions(); }) {
      return T::extensions();
    } else {
      return Extensions(kYaml);
    }
  }

 private:
  using Loader = std::shared_ptr<Asset> (*)(const AssetFile&);
  static constexpr std::string_view kYaml[] = {".yaml"};

  template <class T>
  std::shared_ptr<T> open(const AssetFile& file) {
    using Plain = std::remove_const_t<T>;
    const Loader loader = [](const AssetFile& source) -> std::shared_ptr<Asset> {
      if constexpr (requires { Plain::load(source); }) {
        return Plain::load(source);
      } else {
        auto record = std::make_shared<Plain>();
        read_record(*record, source.yaml());
        return record;
      }
    };
    return std::static_pointer_cast<T>(cached(typeid(T), file, loader));
  }

  std::shared_ptr<Asset> cached(std::type_index type, const AssetFile& file, Loader loader);
  void report_missing(std::string_view id);

  // Null stands for a file that failed, or that is being loaded and names itself.
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache_;
  std::set<std::string> reported_;
};

Assets& assets();

// An asset that a scene names but that is read only when it is first asked for, for those that are large and
// seldom all needed. Loading the scene checks that the file exists, so that a wrong id is still an error of
// its line.
template <class T>
class AssetOnDemand {
 public:
  AssetOnDemand() = default;
  explicit AssetOnDemand(std::string id) : id_(std::move(id)) {}
  // One that is already read, or made in code.
  AssetOnDemand(std::string id, std::shared_ptr<T> asset) : id_(std::move(id)), asset_(std::move(asset)) {}

  // The file's path inside its content folder; empty for none.
  const std::string& id() const { return id_; }
  // The file's name without folder and extension, as the asset's `name` will be.
  std::string name() const { return std::filesystem::path(id_).stem().string(); }

  // Read at the first call and then kept; null for none, or when the file fails.
  const std::shared_ptr<T>& get() const {
    if (!asset_ && !tried_ && !id_.empty()) {
      tried_ = true;
      asset_ = reading_ ? std::exchange(reading_, nullptr)() : assets().load<T>(id_);
    }
    return asset_;
  }

  // Whether the file is named, and neither read nor being read.
  bool is_unread() const { return !id_.empty() && !asset_ && !tried_ && !reading_; }
  // Lets get() take the asset from `reading`, begun ahead on another thread, rather than read the file; it
  // waits for what remains of the reading, and gives null for a file that failed.
  void read_ahead(std::function<std::shared_ptr<T>()> reading) {
    if (is_unread()) reading_ = std::move(reading);
  }

 private:
  std::string id_;
  mutable std::shared_ptr<T> asset_;
  mutable bool tried_ = false;
  mutable std::function<std::shared_ptr<T>()> reading_;
};

}  // namespace rilobix
