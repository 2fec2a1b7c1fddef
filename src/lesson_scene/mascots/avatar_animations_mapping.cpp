/*
 * Directs a single character by looking at the scene in every frame. on_frame first releases a
 * character that has come to rest, then looks for a new step, then for a voice to talk on, and
 * last sees to the end of a dialogue. The order matters, since updateChangeTask sets activeTask
 * and SetupAnimation sets aud, and the dialogue part reads both. Init attaches the performer and
 * runs only when there is a table; on_frame does nothing while the performer has no animator.
 */
#include "lesson_scene/mascots/avatar_animations_mapping.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/world/mesh_renderer.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "engine/scene/world.h"
#include "engine/timeline/activation_track.h"
#include "engine/timeline/animation_track.h"
#include "engine/timeline/director.h"
#include "lesson_scene/face/lip_sync.h"
#include "lesson_scene/staging/set_position.h"

namespace rilobix {
namespace {

// Taken off once a frame during a dialogue, so by itself the way from 1 to 0 lasts about 20
// frames, and its length in seconds depends on the frame rate.
constexpr float kHeadWeightStep = 0.05f;

const char* emptiness(const Track& track) { return track.empty() ? "True" : "False"; }

}  // namespace

void AvatarAnimationsMapping::describe(Type<AvatarAnimationsMapping>& type) {
  using Self = AvatarAnimationsMapping;
  type.field("pathToCsvFile", &Self::pathToCsvFile)
      .field("Tasks", &Self::Tasks)
      .field("SceneAvatarMask", &Self::SceneAvatarMask)
      .field("IdAnimationTrack", &Self::IdAnimationTrack)
      .field("ActiveMapAnimation", &Self::ActiveMapAnimation)
      .operation("endOfTimeline", &Self::endOfTimeline)
      .operation("ActiveAvatar", &Self::ActiveAvatar)
      .operation("AddBindingsToTimeline", &Self::AddBindingsToTimeline)
      .operation("mutingAnimationsTrack", &Self::mutingAnimationsTrack)
      .operation("MappingListeningManagementRilo", &Self::MappingListeningManagementRilo);
}

void AvatarAnimationsMapping::on_create() {
  if (pathToCsvFile) Init();
}

void AvatarAnimationsMapping::Init() {
  if (!Tasks) Tasks = find_object("Tasks");
  performer_.attach(object());
  activeTask = last_active_step(Tasks);
  // Kept relative to the parent, as ReturnToDefaultState writes it back, so that the character
  // still fits when the parent has moved.
  rest_pose_ = {object().local_position(), object().local_rotation()};
}

void AvatarAnimationsMapping::on_frame() {
  if (!performer_.animator() || !Tasks) return;
  // Both are needed: a character can be neutral without having been sent to rest, and one sent to
  // rest may still be on its way.
  if (performer_.is_neutral() && performer_.is_sent_to_rest()) start_afresh();
  updateChangeTask();
  SetupAnimation();
  if (!activeTask) return;

  const bool dialogue = is_dialogue_step(*activeTask);
  if (dialogue) {
    if (dialogue_is_over(*activeTask, aud)) endOfTimeline();
    performer_.set_head_weight(std::max(performer_.head_weight() - kHeadWeightStep, 0.0f));
  }
  set_foot_ik(SceneAvatarMask, dialogue);
}

void AvatarAnimationsMapping::start_afresh() {
  performer_.clear_bools();
  performer_.forget_lines();
  listening_.forget_voice_clips();
  performer_.release_from_rest();
}

// Notices a step that has become active, leaving out the assessment and the step already current.
// While no step is active, activeTask keeps its last value.
void AvatarAnimationsMapping::updateChangeTask() {
  for (const Ref<Object>& step : Tasks->children()) {
    if (!step->active_in_hierarchy() || text::contains(step->name(), "P0 Assessment") || step == activeTask)
      continue;
    activeTask = step;
    ReturnToDefaultState();
    // Follows at once on being sent to rest, so that the new step doesn't wait for a later frame
    // to find the character neutral.
    start_afresh();
  }
}

void AvatarAnimationsMapping::SetupAnimation() {
  const auto sources = enabled_components<AudioSource>();
  // The first source that plays, anywhere among the enabled ones, goes before the one on Tasks,
  // which serves only when all are silent.
  const auto playing =
      std::ranges::find_if(sources, [](const Ref<AudioSource>& source) { return source->is_playing(); });
  aud = playing != sources.end() ? *playing : Tasks->get<AudioSource>();
  if (!aud || !aud->clip()) return;
  const std::string voice_clip = aud->clip()->name;
  listening_.draw_for(voice_clip, *pathToCsvFile);
  if (!ActiveMapAnimation) return;

  // Unlike the fade in a dialogue, this runs through within one frame: a weight of 1 drops in
  // steps of 0.05 to about 0.5 before the loop ends.
  while (aud->is_playing() && performer_.head_weight() > 0.5f) {
    performer_.set_head_weight(performer_.head_weight() - kHeadWeightStep);
  }
  // Leaves before first_heard, so a mascot's line doesn't touch new_line_, which still tells of
  // the character's own last line.
  if (text::contains(voice_clip, "Rilo") || text::contains(voice_clip, "Bix")) return;
  new_line_ = performer_.first_heard(voice_clip);
  performer_.speak(new_line_,
                   [&](const std::string& slot) { start_routine(MappingTalking(slot, voice_clip)); });
}

// Puts the matching clips into the slot one after another, each for its own length: with clips of
// 2 and 3 seconds, the second goes in after 2 and the routine ends after 5. The strings are taken
// by value because the routine goes on after its caller has returned. A clip with the slot's own
// name is passed over without a wait.
Routine AvatarAnimationsMapping::MappingTalking(std::string slot, std::string voice_clip) {
  const auto clips = talking_clips(*pathToCsvFile, voice_clip);
  for (const auto& clip : clips) {
    if (clip->name == slot) continue;
    performer_.put_clip(slot, clip);
    co_await game_seconds(clip->length());
  }
}

void AvatarAnimationsMapping::MappingListeningManagementRilo() {
  performer_.forget_lines();
  performer_.listen(!new_line_, [this](const std::string& slot) {
    if (text::contains(name(), "Rilo"))
      performer_.put_clip(slot, listening_.clip_from(pathToCsvFile->listeninganimationsRilo));
  });
}

void AvatarAnimationsMapping::ReturnToDefaultState() {
  if (!performer_.animator()) return;
  performer_.send_to_rest();
  object().set_local_position(rest_pose_.position);
  object().set_local_rotation(rest_pose_.rotation);
}

void AvatarAnimationsMapping::endOfTimeline() {
  if (!pathToCsvFile) return;
  object().set_active(false);
  performer_.clear_bools();
  ReturnToDefaultState();
}

void AvatarAnimationsMapping::ActiveAvatar(bool active) {
  const std::optional<StagingRow> row = SetPosition::current_row();
  // A row that doesn't name the character overrules even a request to show it, and its pose is
  // then left alone. Without a current row, the request stands.
  if (row && !text::contains_ignoring_case(row->Animation_Tracks, name())) return object().set_active(false);
  object().set_active(active);
  ReturnToDefaultState();
}

void AvatarAnimationsMapping::AddBindingsToTimeline(Ref<Object> step) {
  const Ref<Director> director = prepare_director(step);
  if (!director) return;
  const StagingRow row = SetPosition::current_row().value_or(StagingRow());
  for (const CastEntry& entry : cast_of(row)) {
    // The loop doesn't stop at a match, so the last fitting entry decides. With none, the number
    // stays as it was.
    if (text::contains_ignoring_case(entry.name, name())) IdAnimationTrack = entry.track_id;
  }
  // Comes after the cast is read, because the search goes by IdAnimationTrack.
  if (AnimationTrack* track = find_own_track(*director->timeline)) {
    log::info("track[{}]: {} : {}", IdAnimationTrack, name(), track->name);
    bind_character(*director, *track, object());
    hand_face_to_lip_sync();
  }
  const auto activations = director->timeline->tracks_of_exactly<ActivationTrack>();
  if (!activations.empty() && text::contains(row.Animation_Tracks, name()))
    director->bind(*activations.front(), object());
}

AnimationTrack* AvatarAnimationsMapping::find_own_track(const Timeline& timeline) {
  const auto tracks = timeline.tracks_of_exactly<AnimationTrack>();
  // An unknown number becomes the count of animation tracks, so 3 for three tracks. It is stored,
  // and later calls use it unless a cast entry replaces it.
  if (IdAnimationTrack < 0) IdAnimationTrack = static_cast<int>(tracks.size());
  AnimationTrack* own = nullptr;
  for (AnimationTrack* track : tracks) {
    if (!text::contains(track->name, std::to_string(IdAnimationTrack))) continue;
    log::info("tracks[{}]: {} : {} ; {} ; {} ; {}", IdAnimationTrack, name(), track->type_name, track->name,
              emptiness(*track), fmt::ptr(track));
    // The first unmuted match is kept, and the loop goes on only to log the others.
    if (!own && !track->muted) own = track;
  }
  return own;
}

// The lip sync sits on the parent; without a parent or that component, nothing changes. Each
// fitting mesh replaces the one before, so of "Body" followed by "Head" it is "Head" that stays.
void AvatarAnimationsMapping::hand_face_to_lip_sync() {
  const Ref<Object> parent = object().parent();
  const auto lip_sync = parent ? parent->get<AudioSourceGetSpectrumData>() : nullptr;
  if (!lip_sync) return;
  for (const Ref<SkinnedMeshRenderer>& mesh : object().all_in_children<SkinnedMeshRenderer>()) {
    const auto in_name = [&](std::string_view part) {
      return text::contains_ignoring_case(mesh->name(), part);
    };
    if (in_name("body") || in_name("new") || in_name("head")) lip_sync->Second_Mesh = mesh;
  }
}

void AvatarAnimationsMapping::mutingAnimationsTrack(std::shared_ptr<Timeline> timeline) {
  if (!timeline) return;
  for (const auto& track : timeline->tracks) {
    log::info("tracks: {} : {} {} {} {}", name(), track->type_name, track->name, emptiness(*track),
              fmt::ptr(track.get()));
  }
  const auto tracks = timeline->tracks_of_exactly<AnimationTrack>();
  // Only the first unmuted track is considered. It is muted when ActiveMapAnimation is off and it
  // has content; nothing here unmutes a track.
  const auto heard = std::ranges::find(tracks, false, &Track::muted);
  if (heard != tracks.end() && !ActiveMapAnimation && !(*heard)->empty()) (*heard)->muted = true;
}

}  // namespace rilobix
