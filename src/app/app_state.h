#pragma once

#include "core/core_state.h"
#include "desktop/desktop_state.h"
#include "engine/base/state.h"
#include "engine/engine_state.h"
#include "lesson_scene/lesson_scene_state.h"
#include "profiles/profiles_state.h"
#include "progress/progress_state.h"
#include "timeline_lessons/timeline_lessons_state.h"

namespace rilobix {

// Everything that the app holds for one run, beside its scenes, its window and its sound card: the engine's
// states, then those of the desktop host and of each subsystem of the course. They are made in this order as
// the app starts, and destroyed in the reverse one as it ends, after its scenes. Each subsystem reaches its
// own through its accessor (`core_state()`), and what it keeps is listed in its type.
struct AppState {
  EngineState engine;
  Installed<DesktopState> desktop;  // before the course's, since the course's calls to the device reach it
  Installed<CoreState> core;
  Installed<LessonSceneState> lesson_scene;
  Installed<ProgressState> progress;
  Installed<ProfilesState> profiles;
  Installed<TimelineLessonsState> timeline_lessons;
};

}  // namespace rilobix
