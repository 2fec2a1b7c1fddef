/*
 * Puts the set and its environments in place for the active scene. The table is read at creation;
 * Init runs on enabling and after a scene has loaded, and looks up the row by module and lesson. A
 * row replaces the environments and moves this object, while a missing one brings a fallback
 * environment and resets the place. ActiveEnv swaps the environments without moving the set.
 */
#include "lesson_scene/staging/set_position.h"

#include <algorithm>

#include "core/helpers/children.h"
#include "core/helpers/memory.h"
#include "core/lesson/scene_name.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scenes.h"
#include "engine/scene/single.h"
#include "engine/scene/type.h"

namespace rilobix {
namespace {

std::string shown(Vec3 vector) {
  return fmt::format("({:.2f}, {:.2f}, {:.2f})", vector.x, vector.y, vector.z);
}

}  // namespace

void SetPosition::describe(Type<SetPosition>& type) {
  type.field("pathToCsvFile", &SetPosition::pathToCsvFile)
      .field("envsContainer", &SetPosition::envsContainer)
      .operation("Init", &SetPosition::Init)
      .operation("ActiveEnv", &SetPosition::ActiveEnv);
}

Ref<SetPosition> SetPosition::self() { return kept_instance<SetPosition>(); }

std::optional<StagingRow> SetPosition::current_row() {
  const Ref<SetPosition> stage = self();
  // Gives a copy of the row, so the caller's stays as it was when Init later picks another.
  return stage ? stage->PositionInfo : std::nullopt;
}

void SetPosition::on_create() {
  scenes().scene_loaded.add(*this, [this](const Scene&) { Init(); });
  LoadCSV();
}

void SetPosition::LoadCSV() {
  if (pathToCsvFile) AvatarsPosition = read_staging_table(pathToCsvFile->text, pathToCsvFile->file);
}

void SetPosition::Init() {
  // Comes before the test of the scene's name, so self() finds this stage even in a scene without
  // "_" in its name, where nothing else is changed.
  kept_instance<SetPosition>() = this;
  if (!text::contains(scenes().active().name, "_")) return;
  const SceneName scene = SceneName::active();
  log::info("AvatarsPosition {} : {}_{}", AvatarsPosition.size(), scene.module, scene.lesson);
  FindPosition(scene.module, scene.lesson);
  Extensions::CleanRam();
}

void SetPosition::FindPosition(const std::string& module, const std::string& lesson) {
  // Module and lesson must both match exactly, and the first such row wins.
  const auto row = std::ranges::find_if(
      AvatarsPosition, [&](const Context& each) { return each.module == module && each.lesson == lesson; });
  if (row == AvatarsPosition.end()) {
    // Otherwise current_row would go on reporting the row of the previous lesson.
    PositionInfo.reset();
    // Init runs again once the scene has loaded, and the fallback is added to what the set holds.
    if (!fallback_) fallback_ = add_environment(kDefaultEnvironment);
    object().set_local_position({});
    object().set_rotation({});
    return;
  }

  PositionInfo = *row;
  log::info("SetPosition for {}_{} to Context: {} {} {} {} & QuilmoSarani: {}", row->module, row->lesson,
            row->deco, row->env, shown(row->position), shown(row->rotation),
            row->QuilmoSarani ? "True" : "False");
  // PositionInfo is already set here, so current_row works without a container; only the scenery
  // and the placing are left out.
  if (!envsContainer) return;
  replace_environments(row->env);
  object().set_local_position(row->position);
  object().set_rotation(from_euler(row->rotation));
}

void SetPosition::ActiveEnv(const std::string& environments) {
  if (active_and_enabled() && envsContainer) {
    log::info("EnvToActivate: {}", environments);
    replace_environments(environments);
  }
  // Runs even when the environments were left alone.
  Extensions::CleanRam();
}

void SetPosition::replace_environments(const std::string& environments) {
  // The old children must go first, since the new environments are put into the same container and
  // would be destroyed with them.
  Extensions::DestroyChildren(envsContainer);
  // A name that has no prefab is passed over, and the rest of the list is still added.
  for (const std::string& environment : text::split(environments, ";")) add_environment(environment);
}

Ref<Object> SetPosition::add_environment(const std::string& environment) {
  // Spaces and capitals in the table do not matter: " New_ville" looks for "Environment
  // Prefabs/new_ville".
  const auto prefab = assets().find<Prefab>("Environment Prefabs/" + text::lower(text::trim(environment)));
  return prefab ? Ref(prefab->instantiate(envsContainer)) : nullptr;
}

void Environments::describe(Type<Environments>& type) {
  type.field("environments", &Environments::environments);
}

}  // namespace rilobix
