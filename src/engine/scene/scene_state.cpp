/*
 * Short accessors for the scene subsystem: each call fetches the installed SceneState anew and
 * returns it or one of its members.
 */
#include "engine/scene/scene_state.h"

namespace rilobix {

SceneState& scene_state() { return Installed<SceneState>::current(); }

World& world() { return scene_state().world; }
Registry& registry() { return scene_state().registry; }
Assets& assets() { return scene_state().assets; }
Lifecycle& lifecycle() { return scene_state().lifecycle; }
Scenes& scenes() { return scene_state().scenes; }

}  // namespace rilobix
