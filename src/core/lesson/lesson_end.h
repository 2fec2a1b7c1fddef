#pragma once

#include <string>

#include "engine/scene/routine.h"

// How a lesson of either generation is left.
namespace rilobix {

// The scene after the active one in the build, when it belongs to the same module; else empty.
std::string next_scene_of_module();

// Makes the start of `scene` the learner's resume point, and saves.
void save_resume_point(const std::string& scene);

// When `scene` does not load, `fallback` does, and becomes the resume point.
Task open_or_fall_back(std::string scene, std::string fallback);

}  // namespace rilobix
