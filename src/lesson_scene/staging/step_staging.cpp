/*
 * Sets the stage for a lesson and its steps: environment, characters, camera and mascots.
 * stage_lesson() chooses the environment, spawn_characters() builds the cast when a dialogue is
 * among the steps, and stage_step() shows or hides that cast as steps change. The last two take
 * the staging row from SetPosition and hand it to film_dialogue(), which leaves the camera either
 * to its animator or to the step's timeline. rest_cast() ends the timelines of mascots and
 * characters.
 */
#include "lesson_scene/staging/step_staging.h"

#include <algorithm>

#include "core/helpers/children.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scenes.h"
#include "engine/timeline/animation_track.h"
#include "engine/timeline/director.h"
#include "lesson_scene/mascots/animations_mapping.h"
#include "lesson_scene/mascots/avatar_animations_mapping.h"
#include "lesson_scene/mascots/direction.h"
#include "lesson_scene/staging/dialogue_step.h"
#include "lesson_scene/staging/set_position.h"

namespace rilobix {
namespace {

bool is_dialogue(const Ref<Object>& step) { return step && is_staged_dialogue(*step); }

bool leads_to_dialogue(const Ref<Object>& step) {
  return step && text::contains_ignoring_case(step->name(), "dialogue") &&
         text::contains_ignoring_case(step->name(), "goto");
}

// Case and outer blanks of the tag do not matter. Children of the set with another tag are neither
// destroyed nor switched by the functions below.
bool is_character(Object& object) { return text::lower(text::trim(object.tag())) == "avatar"; }

bool timeline_moves_camera(const StagingRow& row) {
  return text::contains(row.Animation_Tracks, "MainCamera");
}

void move_camera_closer(bool closer) {
  const auto camera = find_tagged("MainCamera");
  if (const auto animator = camera ? camera->get<Animator>() : nullptr)
    animator->set_bool("DialogOn", closer);
}

// Binds the camera to the first unmuted track whose name contains the id, so that id 4 takes a
// track with "4" in its name, and then stops searching.
void bind_camera(Object& step, int track_id) {
  const auto camera = find_tagged("MainCamera");
  const auto director = step.get<Director>();
  if (!camera || !director || !director->timeline) return;
  for (AnimationTrack* track : director->timeline->tracks_of_exactly<AnimationTrack>()) {
    if (!track->muted && text::contains(track->name, std::to_string(track_id)))
      return bind_character(*director, *track, camera);
  }
}

void film_dialogue(Object& step, const StagingRow& row) {
  // The animator and the timeline must not both move the camera. With "Quilmo-3;MainCamera-4"
  // DialogOn is cleared and the loop below binds track 4; without MainCamera DialogOn is set and
  // no track is bound.
  move_camera_closer(!timeline_moves_camera(row));
  if (!timeline_moves_camera(row)) return;
  for (const CastEntry& entry : cast_of(row)) {
    log::info("{}-{}*** for avatar {}", entry.name, entry.track_id, entry.name);
    if (text::contains_ignoring_case(entry.name, "maincamera")) bind_camera(step, entry.track_id);
  }
}

std::vector<std::shared_ptr<Prefab>> load_characters(const StagingRow& row) {
  std::vector<std::shared_ptr<Prefab>> characters;
  for (const CastEntry& entry : cast_of(row)) {
    auto prefab = assets().find<Prefab>("Avatars/" + entry.name);
    // In the other case film_dialogue() has already logged these entries.
    if (!timeline_moves_camera(row)) {
      log::info("{}-{}*** for avatar {} prefab is found?{}", entry.name, entry.track_id, entry.name,
                prefab ? "True" : "False");
    }
    if (prefab) characters.push_back(std::move(prefab));
  }
  return characters;
}

}  // namespace

void stage_lesson() {
  const auto stage = SetPosition::self();
  if (!stage) return;
  stage->ActiveEnv(stage->PositionInfo ? stage->PositionInfo->env : SetPosition::kDefaultEnvironment);
  // With a row the stage's position and rotation are left as they are; without one it goes back to
  // the origin.
  if (stage->PositionInfo) return;
  stage->object().set_local_position({});
  stage->object().set_local_rotation({});
}

void spawn_characters(const Ref<Object>& set, const std::vector<Ref<Object>>& steps) {
  const auto dialogue = std::ranges::find_if(steps, is_dialogue);
  if (dialogue == steps.end()) return;
  const auto approach = std::ranges::find_if(steps, leads_to_dialogue);
  // An empty row names no camera track, so a lesson without a row still gets the closer camera of
  // a dialogue.
  const StagingRow row = SetPosition::current_row().value_or(StagingRow());
  log::info("***SetPosition: {}", row.Animation_Tracks);
  film_dialogue(**dialogue, row);
  const auto characters = load_characters(row);
  // The camera is already prepared here, so it is filmed as a dialogue even when there is no set
  // to put characters on.
  if (!set) return;

  Extensions::DestroyChildren(set, is_character);
  log::info("inside of set! & avatars {}", characters.size());
  for (const auto& prefab : characters) {
    log::info("instantiating avatar {}", prefab->name);
    Object& character = prefab->instantiate(set);
    // The bare name is needed below, where it is looked up in the row's tracks: "Quilmo(Clone)"
    // would not be found in "Quilmo-3".
    character.set_name(text::trim(text::replace(character.name(), "(Clone)", "")));
    character.set_active(true);
    const auto director = character.get<AvatarAnimationsMapping>();
    if (!director) continue;
    director->endOfTimeline();
    director->ActiveAvatar(true);
    if (!text::contains_ignoring_case(row.Animation_Tracks, character.name())) continue;
    director->AddBindingsToTimeline(*dialogue);
    // The step that leads to the dialogue gets the same bindings, so that its timeline can move
    // the characters too.
    if (approach != steps.end()) director->AddBindingsToTimeline(*approach);
  }
}

void stage_step(const Ref<Object>& set, Object& step) {
  const bool dialogue = is_dialogue(step);
  Extensions::ApplyOnChildren(
      set, [dialogue](Object& character) { character.set_active(dialogue); }, is_character);
  dialogue ? film_dialogue(step, SetPosition::current_row().value_or(StagingRow()))
           : move_camera_closer(false);
}

Ref<AnimationsMapping> mascot_director(const Object& canvas) {
  const auto lesson = canvas.parent();
  return lesson ? lesson->in_children<AnimationsMapping>(Inactive::include) : nullptr;
}

void animate_mascots(const Object& canvas, const Ref<Object>& step) {
  if (const auto mascots = mascot_director(canvas)) mascots->AnimateAvatars(step);
}

void rest_cast(const Object& canvas, const Ref<Object>& set) {
  if (const auto mascots = mascot_director(canvas)) mascots->endOfTimeline();
  if (!set || !set->active_in_hierarchy()) return;
  // stage_step() deactivates the characters outside a dialogue, so the hidden ones must be
  // included to be reached.
  for (const auto& character : set->all_in_children<AvatarAnimationsMapping>(Inactive::include))
    character->endOfTimeline();
}

}  // namespace rilobix
