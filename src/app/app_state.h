#pragma once

#include "core/core_state.h"
#include "desktop/desktop_state.h"
#include "engine/base/state.h"
#include "lesson_scene/lesson_scene_state.h"
#include "profiles/profiles_state.h"
#include "progress/progress_state.h"
#include "timeline_lessons/timeline_lessons_state.h"

namespace rilobix {

// The state of the desktop host and of each subsystem of the course for one run, beside its scenes: made in
// this order as the app starts, and destroyed in the reverse one as it ends, after its scenes and before the
// engine's services. Each subsystem reaches its own through its accessor (`core_state()`), and what it keeps
// is listed in its type.
struct AppState {
  Installed<DesktopState> desktop;  // first, since the course's calls to the device reach it
  Installed<CoreState> core;
  Installed<LessonSceneState> lesson_scene;
  Installed<ProgressState> progress;
  Installed<ProfilesState> profiles;
  Installed<TimelineLessonsState> timeline_lessons;
};

}  // namespace rilobix
