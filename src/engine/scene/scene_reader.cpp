/*
 * Builds objects from YAML in two passes. The first creates the tree of objects and components
 * under an inactive container, with apply, apply_entry and apply_prefab calling one another, and
 * queues component fields in fields_. read_fields then fills them, so a field can refer to an
 * object that the file lists later. Each YAML file applied gets a Scope with its root and ids, in
 * which resolve looks up paths. Scopes are pointed to from instances_, fields_ and one another, so
 * they must stay in place as scopes_ grows.
 */
#include "engine/scene/scene_reader.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/registry.h"

namespace rilobix {

class SceneReader::References final : public ReadContext {
 public:
  References(const SceneReader& reader, Object& own, const Scope& scope)
      : reader_(reader), own_(own), scope_(scope) {}

  Object& object(const Node& path) override {
    return reader_.resolve(own_, text::split(path.as_text(), "#").front(), &scope_, path);
  }
  Object& own_object(const Node&) override { return own_; }

 private:
  const SceneReader& reader_;
  Object& own_;
  const Scope& scope_;
};

std::unique_ptr<Object> SceneReader::read_scene(const Node& scene) {
  scene.allow_only({"objects"});
  SceneReader reader;
  std::unique_ptr<Object> container = Object::make_container();
  Scope& scope = reader.scopes_.emplace_back(Scope{container.get()});
  for (const Node& node : scene.at("objects").items()) reader.add_child(*container, node, scope);
  reader.read_fields();
  return container;
}

Object& SceneReader::instantiate(const Prefab& prefab, const Ref<Object>& parent) {
  SceneReader reader;
  const std::unique_ptr<Object> container = Object::make_container();
  Object& root = Object::create("", *container);
  reader.apply_prefab(root, prefab, nullptr);
  reader.read_fields();
  root.set_name(root.name() + "(Clone)");
  // Leaving the inactive container comes last, so callbacks find the fields already read. If
  // something throws before this, the container takes the half-built object with it.
  root.move_under(Object::parent_or_active_scene(parent));
  return root;
}

void SceneReader::add_child(Object& parent, const Node& node, Scope& scope) {
  if (!node.find("name") && !node.find("prefab")) node.fail("an object needs a name or a prefab");
  apply(Object::create("", parent), node, scope);
}

void SceneReader::apply(Object& object, const Node& node, Scope& scope) {
  if (const Node* id = node.find("prefab")) {
    // Holding the prefab here keeps its YAML nodes alive, as fields_ points into them until
    // read_fields is done.
    const auto prefab = used_prefabs_.emplace_back(assets().require<Prefab>(*id));
    if (!prefab) id->fail(fmt::format("the prefab \"{}\" cannot be read", id->as_text()));
    // open_prefabs_ holds just the chain now being applied, so using one prefab twice side by side
    // is fine.
    if (std::ranges::count(open_prefabs_, prefab.get()) > 0) {
      id->fail(fmt::format("the prefab \"{}\" includes itself", id->as_text()));
    }
    apply_prefab(object, *prefab, &scope);
  }
  // The prefab went first, wherever its key stands, so these entries override what it set.
  for (const Node& entry : node.entries()) apply_entry(object, entry, scope);
}

void SceneReader::apply_entry(Object& object, const Node& entry, Scope& scope) {
  const std::string& key = entry.key();
  if (key == "name") {
    object.set_name(entry.as_text());
  } else if (key == "id") {
    if (!scope.ids.emplace(entry.as_text(), &object).second) entry.fail("this id is used twice");
  } else if (key == "tag") {
    object.set_tag(entry.as_text());
  } else if (key == "active") {
    object.set_active(entry.as_bool());
  } else if (key == "position") {
    object.set_local_position(read_value<Vec3>(entry));
  } else if (key == "rotation") {
    object.set_local_rotation(read_value<Quat>(entry));
  } else if (key == "scale") {
    object.set_local_scale(read_value<Vec3>(entry));
  } else if (key == "rect") {
    // A new rectangle is placed where the object stands; zeroing that makes it start at its
    // anchors.
    if (!object.has_rect()) object.rect().set_anchored_position({});
    object.rect().read(entry);
  } else if (key == "sibling") {
    object.set_sibling_index(entry.as_int());
  } else if (key == "children") {
    for (const Node& child : entry.items()) add_child(object, child, scope);
  } else if (key == "overrides") {
    const auto instance = instances_.find(&object);
    // On a prefab instance, the keys under "overrides" find ids of the prefab. The changes
    // themselves are applied with the scope of the file that wrote them, so their own ids and
    // references belong there.
    const Scope* names = instance == instances_.end() ? &scope : instance->second;
    for (const Node& change : entry.entries())
      apply(resolve(object, change.key(), names, change), change, scope);
  } else if (key != "prefab") {
    apply_component(object, entry, scope);
  }
}

void SceneReader::apply_prefab(Object& object, const Prefab& prefab, Scope* outer) {
  if (prefab.yaml_) {
    Scope& scope = scopes_.emplace_back(Scope{&object});
    if (outer) outer->prefabs.push_back(&scope);
    open_prefabs_.push_back(&prefab);
    apply(object, *prefab.yaml_, scope);
    open_prefabs_.pop_back();
    // Recorded after apply, so that "overrides" in this file still see the scope of the prefab it
    // is based on. Afterwards this file's scope replaces that one for whoever uses the object.
    instances_[&object] = &scope;
    if (!prefab.yaml_->find("name")) object.set_name(prefab.name);
    return;
  }
  object.set_name(prefab.name);
  if (prefab.import_failed_) return;
  try {
    registry().importers().at(prefab.file_.path.extension())(object, prefab.file_);
  } catch (const std::exception& failure) {
    // The object stays, with its name and whatever was imported so far. Later instances skip the
    // importer, so the error is logged once.
    prefab.import_failed_ = true;
    log::error("{}: {}", prefab.file_.id, failure.what());
  }
}

void SceneReader::apply_component(Object& object, const Node& entry, const Scope& scope) {
  const std::vector<std::string> key = text::split(entry.key(), "#");
  const TypeInfo& type = registry().component(key.front(), entry);
  const std::string label = key.size() > 1 ? key[1] : "";
  Component* component = nullptr;
  // A component of the same type and label is reused, which lets an override change a prefab's
  // component instead of adding a second. "Image#icon" means type Image, label "icon".
  for (const auto& existing : object.components()) {
    if (existing->type_ == &type && existing->label_ == label) component = existing.get();
  }
  if (!component) {
    if (!type.create) entry.fail(fmt::format("{} is only a base of other components", type.name));
    component = &object.attach(type.create(), type);
    component->label_ = label;
  }
  fields_.push_back({component, &entry, &scope});
}

void SceneReader::read_fields() {
  // In queue order, a prefab's fields come before the overrides of its user, so the later value
  // wins.
  for (const auto& [component, node, scope] : fields_) {
    References references(*this, component->object(), *scope);
    for (const Node& entry : node->entries()) {
      if (entry.key() == "enabled") {
        component->set_enabled(entry.as_bool());
      } else {
        // The cast to void* gives the start of the complete object, wherever its Component base
        // lies.
        component->type().field(entry.key(), entry).read(dynamic_cast<void*>(component), entry, references);
      }
    }
  }
}

Object& SceneReader::resolve(Object& from, std::string_view path, const Scope* scope,
                             const Node& place) const {
  // A path that starts with "/" needs a scope; one without it may come with null.
  Object* at = path.starts_with('/') ? scope->root : &from;
  for (const std::string& step : text::split(path, "/")) {
    if (step.empty() || step == ".") continue;
    if (step.starts_with('$')) {
      std::vector<Object*> found;
      if (scope) collect(*scope, step.substr(1), found);
      if (found.size() > 1)
        place.fail(fmt::format("several prefabs have {}; start the path at one of them", step));
      at = found.empty() ? nullptr : found.front();
    } else {
      at = step == ".." ? at->parent_ : at->find(step).get();
    }
    if (!at)
      place.fail(fmt::format("\"{}\" leads nowhere from {}: there is no \"{}\"", path, from.path(), step));
    const auto instance = instances_.find(at);
    // The next "$id" is looked up in the prefab instance just reached. For "/Menu/$ok", Menu must
    // be one, or the id is not found.
    scope = instance == instances_.end() ? nullptr : instance->second;
  }
  if (at->is_container_) place.fail(fmt::format("\"{}\" names no object", path));
  return *at;
}

void SceneReader::collect(const Scope& scope, const std::string& id, std::vector<Object*>& found) {
  // An id of the scope itself hides equal ones in its nested prefabs. Without it, two nested
  // prefabs that both have the id give two results, which resolve rejects as ambiguous.
  if (const auto own = scope.ids.find(id); own != scope.ids.end()) return found.push_back(own->second);
  for (const Scope* inner : scope.prefabs) collect(*inner, id, found);
}

}  // namespace rilobix
