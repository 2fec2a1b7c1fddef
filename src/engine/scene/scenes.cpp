/*
 * Queues scene loads, carries them out frame by frame, and searches the objects of the loaded
 * scenes. The load functions only append to loads_; run_loads later reads the file into a detached
 * container, and activate moves that container into loaded_. The front entry of loaded_ is the
 * active scene, so the list must hold at least one entry whenever active() or active_container()
 * is called. Objects under survivors_ are left alone by loads and unloads; only unload_all clears
 * them.
 */
#include "engine/scene/scenes.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/text.h"
#include "engine/scene/assets.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/world.h"

namespace rilobix {
namespace {

// The folders are tried in order, so a name found in both comes from scenes/.
std::optional<AssetFile> scene_file(std::string_view name) {
  constexpr std::string_view kYaml[] = {".yaml"};
  for (const char* folder : {"scenes/", "workshop/"}) {
    if (auto file = assets().locate(folder + std::string(name), kYaml)) return file;
  }
  return std::nullopt;
}

// A visitor that returns true ends the whole walk, not just that of the current container.
void visit_active(const std::function<bool(Object&)>& visitor) {
  for (const Object* container : scenes().containers()) {
    if (container->visit(Inactive::skip, visitor)) return;
  }
}

// A line such as `  "Main Menu" ` gives `Main Menu`. A line of nothing but blanks and quotes gives
// an empty string, which build_list() drops.
std::string unquoted(std::string_view line) {
  constexpr std::string_view kAround = " \t'\"";
  const std::size_t first = line.find_first_not_of(kAround);
  return first == line.npos ? "" : text::trim(line.substr(first, line.find_last_not_of(kAround) + 1 - first));
}

// build_list() never holds an empty name, so an empty result can only mean that the index is out
// of range.
std::string listed_name(int build_index) {
  std::string name = scenes().name_at(build_index);
  if (name.empty()) throw Error("the scene list has no scene {}", build_index);
  return name;
}

}  // namespace

// The condition shares ownership of the load, so the caller may drop its pointer. A cancelled load
// neither finishes nor fails, so this wait would not end by itself.
Wait completion_of(std::shared_ptr<SceneLoad> load) {
  return until([load = std::move(load)] { return load->is_done() || load->failed(); });
}

Scenes::Scenes() : survivors_(Object::make_container()) {
  survivors_->set_active(true);
  loaded_.push_back({{}, Object::make_container()});
  active_container().set_active(true);
}

std::shared_ptr<SceneLoad> Scenes::load(std::string name, LoadMode mode) {
  const auto& load = loads_.emplace_back(std::make_shared<SceneLoad>());
  load->name_ = std::move(name);
  load->mode_ = mode;
  return load;
}

std::shared_ptr<SceneLoad> Scenes::load_async(std::string name, LoadMode mode) {
  auto started = load(std::move(name), mode);
  started->asynchronous_ = true;
  return started;
}

std::shared_ptr<SceneLoad> Scenes::load(int build_index, LoadMode mode) {
  return load(listed_name(build_index), mode);
}

std::shared_ptr<SceneLoad> Scenes::load_async(int build_index, LoadMode mode) {
  return load_async(listed_name(build_index), mode);
}

// Being in loads_ is what keeps a load going: run_loads looks there again before it handles each
// one.
void Scenes::cancel(const std::shared_ptr<SceneLoad>& load) { std::erase(loads_, load); }

void Scenes::unload(std::string_view name) {
  const auto is_named = [&](const Loaded& each) { return each.scene.name == name; };
  // The search starts at the second entry, so the active scene is never unloaded by name. Of
  // several scenes with the same name, the one loaded first goes.
  const auto found = std::find_if(loaded_.begin() + 1, loaded_.end(), is_named);
  if (found == loaded_.end()) return;
  // The entry leaves loaded_ before clear() runs component callbacks, so these no longer see the
  // scene in the list.
  std::unique_ptr<Object> container = std::move(found->container);
  loaded_.erase(found);
  clear(*container);
  world().bury(std::move(container));
}

bool Scenes::exists(std::string_view name) const { return scene_file(name).has_value(); }

const std::vector<std::string>& Scenes::build_list() {
  if (build_list_) return *build_list_;
  // Set before the lookup, so that a missing list is remembered as empty and not searched for
  // again.
  build_list_.emplace();
  if (const auto list = assets().find<TextAsset>("BuildSettings")) {
    for (const std::string& line : text::lines(list->text)) {
      if (std::string name = unquoted(line); !name.empty()) build_list_->push_back(std::move(name));
    }
  }
  return *build_list_;
}

std::string Scenes::name_at(int build_index) {
  return build_index >= 0 && build_index < std::ssize(build_list()) ? build_list()[build_index] : "";
}

std::vector<Scene> Scenes::loaded() const {
  std::vector<Scene> all;
  for (const Loaded& each : loaded_) all.push_back(each.scene);
  return all;
}

std::vector<Ref<Object>> Scenes::roots(int loaded_index) const {
  return loaded_.at(loaded_index).container->children();
}

void Scenes::keep_across_loads(Object& object) {
  if (object.dying_) return;
  object.set_parent(nullptr);
  object.move_under(*survivors_);
}

std::vector<const Object*> Scenes::containers() const {
  std::vector<const Object*> all;
  for (const Loaded& each : loaded_) all.push_back(each.container.get());
  all.push_back(survivors_.get());
  return all;
}

void Scenes::run_loads() {
  // Works on a copy, because callbacks may queue or cancel loads. Those queued meanwhile wait for
  // the next call.
  const auto due = loads_;
  for (const std::shared_ptr<SceneLoad>& load : due) {
    if (std::ranges::count(loads_, load) == 0) continue;  // cancelled by an earlier one
    if (!load->container_) {
      load->failed_ = !guarded(nullptr, [&] { read(*load); });
      // An asynchronous load stops here after reading. The next call finds its container_ set,
      // skips the reading and may activate it; other loads do both in one call.
      if (!load->failed_ && load->asynchronous_) continue;
    }
    // A failed load passes even while allow_activation is false, so that its `completed` is still
    // raised.
    if (!load->failed_ && !load->allow_activation) continue;
    // Removed before activation, so is_loading() no longer counts this load while its events run.
    std::erase(loads_, load);
    if (!load->failed_) activate(*load);
    load->completed.raise();
  }
}

void Scenes::read(SceneLoad& load) {
  const auto file = scene_file(load.name_);
  if (!file)
    throw Error("there is no scene \"{}\"{}", load.name_, text::suggestion(load.name_, build_list()));
  // An error thrown up to here leaves container_ empty and the running scenes untouched.
  load.container_ = SceneReader::read_scene(file->yaml());
  load.progress_ = SceneLoad::kReady;
}

void Scenes::activate(SceneLoad& load) {
  const auto listed = std::ranges::find(build_list(), load.name_);
  const Scene scene{load.name_,
                    listed == build_list().end() ? -1 : static_cast<int>(listed - build_list().begin())};
  // A copy, since the entry that active() refers to is destroyed below in single mode.
  const Scene previous = active();
  // The other scenes are unloaded first, which needs the active one still at the front. Each
  // unload() removes one entry even if names repeat, so the loop ends.
  if (load.mode_ == LoadMode::single) {
    while (loaded_.size() > 1) unload(loaded_.back().scene.name);
    clear(active_container());
    loaded_.clear();
  }
  loaded_.push_back({scene, std::move(load.container_)});
  // The container was inactive until now. Its components are enabled only once the scene is in
  // loaded_, so their callbacks can already find it there.
  loaded_.back().container->set_active(true);
  if (load.mode_ == LoadMode::single) active_scene_changed.raise(previous, scene);
  scene_loaded.raise(scene);
  // Set last: is_done() is still false while the two events above run, and true when `completed`
  // is raised.
  load.progress_ = 1;
}

// The first child is fetched anew each round, because destruction changes the list. The check of
// dying_ keeps the loop from destroying an object whose destruction has already begun.
void Scenes::clear(Object& container) {
  // Everything is disabled before anything is destroyed, so that on_disable still finds its references.
  container.set_active(false);
  while (container.child_count() > 0 && !container.child(0).dying_) container.child(0).destroy_now();
}

// Waiting loads are dropped without raising `completed`. The emptied active container stays in
// loaded_, so active() remains valid.
void Scenes::unload_all() {
  loads_.clear();
  while (loaded_.size() > 1) unload(loaded_.back().scene.name);
  clear(active_container());
  clear(*survivors_);
}

Ref<Object> find_object(std::string_view name) {
  const std::size_t slash = name.find('/');
  Ref<Object> found;
  visit_active([&](Object& object) {
    if (object.name() != name.substr(0, slash)) return false;
    // For "Canvas/Panel/Title", an object named "Canvas" is asked for "Panel/Title". Without a
    // slash the object itself is the match.
    const Ref<Object> match =
        slash == std::string_view::npos ? Ref(object) : object.find(name.substr(slash + 1));
    // The walk skips inactive objects, but the path below one may lead to an inactive object; then
    // the search goes on with the next candidate.
    if (match && match->active_in_hierarchy()) found = match;
    return static_cast<bool>(found);
  });
  return found;
}

Ref<Object> find_tagged(std::string_view tag) {
  const std::vector<Ref<Object>> all = find_all_tagged(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<Ref<Object>> find_all_tagged(std::string_view tag) {
  std::vector<Ref<Object>> found;
  visit_active([&](Object& object) {
    if (object.tag() == tag && object.active_in_hierarchy()) found.emplace_back(object);
    return false;
  });
  return found;
}

}  // namespace rilobix
