/*
 * Keeps one layer object alive across scene loads and switches its children to suit the scenes
 * that are loaded. The newest manager takes the shared place behind kept_instance(), applies the
 * rules once and then applies them again whenever the active scene changes. Init() chooses between
 * a lesson, a menu and a general rule. The smaller components create the layer when it is missing
 * or keep their own object across loads.
 */
#include "core/persistent/persistent_layer.h"

#include <algorithm>

#include "core/helpers/children.h"
#include "core/helpers/memory.h"
#include "core/helpers/text_cleaning.h"
#include "core/lesson/lesson_driver.h"
#include "core/lesson/scene_name.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scenes.h"
#include "engine/scene/single.h"
#include "engine/scene/type.h"

namespace rilobix {
namespace {

using Extensions::ContainsAny;

void rebind_stepper(const Object& layer) {
  const auto is_stepper = [](const Ref<LessonDriver>& driver) {
    return driver->generation() == LessonDriver::Generation::timeline;
  };
  // Goes on only if an active stepper exists. The second search includes inactive drivers, so it
  // is certain to find one, but the first it meets may be an inactive one.
  if (std::ranges::none_of(layer.all_in_children<LessonDriver>(), is_stepper)) return;
  const auto drivers = layer.all_in_children<LessonDriver>(Inactive::include);
  (*std::ranges::find_if(drivers, is_stepper))->object().send_message("AutoAssignData");
}

void apply_lesson_rule(Object& layer) {
  layer.set_active(true);
  const std::vector<Ref<Object>> roots = scenes().roots();
  for (const Ref<Object>& child : layer.children()) {
    // These children keep whatever state they are in.
    if (ContainsAny(text::lower(child->name()), {"loading", "sign"})) continue;
    // Switched off first, so that a child that was already on is enabled anew for the lesson.
    child->set_active(false);
    // A scene's own root object wins over a child of the same name: with a root called "Player",
    // the layer's "Player" stays off.
    child->set_active(
        std::ranges::none_of(roots, [&](const auto& root) { return root && root->name() == child->name(); }));
  }
  // Comes last, because it looks at which drivers the loop has left active.
  rebind_stepper(layer);
}

void apply_menu_rule(Object& layer) {
  log::info("Scene: {}", scenes().active().name);
  layer.set_active(true);
  Extensions::DisableChildren(layer, [](Object& child) {
    // "Player" must match exactly here, whereas the general rule below spares any name that
    // contains it, in upper or lower case.
    return child.name() != "Player" && !ContainsAny(child.name(), {"Localization", "Mx_Ly_P"});
  });
}

void apply_rest_rule(Object& layer) {
  Extensions::DisableChildren(
      layer, [](Object& child) { return !text::contains_ignoring_case(child.name(), "player"); });
}

}  // namespace

Ref<BackgroundProcessesesManager> BackgroundProcessesesManager::instance() {
  return kept_instance<BackgroundProcessesesManager>();
}

void BackgroundProcessesesManager::on_create() {
  Extensions::CleanRam();
  // At once, so that this copy's children find the places of the single instances free.
  Ref<BackgroundProcessesesManager>& kept = kept_instance<BackgroundProcessesesManager>();
  if (kept) kept->object().destroy_now();
  scenes().keep_across_loads(object());
  // Has to be set before Init(), which works on the kept manager's object and not on `this`.
  kept = this;
  Init();
  scenes().active_scene_changed.add(*this, OnSceneChanged);
}

void BackgroundProcessesesManager::on_start() { lifecycle().back_key_leaves_app = true; }

void BackgroundProcessesesManager::OnSceneChanged(const Scene&, const Scene& next) {
  log::info("Detected Scene Change into {}  #{}", next.name, scenes().loaded().size());
  Init();
}

void BackgroundProcessesesManager::Init() {
  // A reference to the shared place, so a manager found by its tag is also stored for later calls.
  Ref<BackgroundProcessesesManager>& kept = kept_instance<BackgroundProcessesesManager>();
  if (!kept) {
    if (const auto tagged = find_tagged("DontDestroy")) kept = tagged->get<BackgroundProcessesesManager>();
  }
  if (!kept) return;
  Object& layer = kept->object();
  // Looks at all loaded scenes, so a lesson loaded beside a menu still gets the lesson rule,
  // whichever of them is active.
  if (std::ranges::any_of(scenes().loaded(), is_lesson_scene, &Scene::name)) {
    apply_lesson_rule(layer);
  } else if (ContainsAny(scenes().active().name, {"Opening", "Modules", "Stats"})) {
    apply_menu_rule(layer);
  } else {
    apply_rest_rule(layer);
  }
}

void LoadPrefab::describe(Type<LoadPrefab>& type) { type.field("prefab", &LoadPrefab::prefab); }

void LoadPrefab::on_create() {
  // Acts only while a single scene is loaded.
  if (!prefab || scenes().loaded().size() != 1 || !active_and_enabled()) return;
  // Tests for the component and also for an object with the prefab's name, so either one prevents
  // a second layer.
  if (find_component<BackgroundProcessesesManager>() || find_object(prefab->name)) return;
  prefab->instantiate();
}

void DontDestroy::on_create() { scenes().keep_across_loads(object()); }

Ref<General> General::instance() { return kept_instance<General>(); }

void General::on_start() {
  if (!keep_if_first(*this)) return object().destroy();
  scenes().keep_across_loads(object());
}

}  // namespace rilobix
