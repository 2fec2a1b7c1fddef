/*
 * Directs the two mascots from a repeating update. Enabling fetches the voice source and starts
 * the update; Init attaches the performers, finds the current step and saves the poses to go back
 * to. AnimateAvatars changes activeTask, and each CustomUpdate goes by that step: a dialogue is
 * watched for its end, while any other step lets the voice clip's name decide who talks. When a
 * step begins before a mascot has come to rest, settling_ makes the updates try its release again.
 */
#include "lesson_scene/mascots/animations_mapping.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/base/text.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "engine/timeline/animation_track.h"
#include "engine/timeline/director.h"

namespace rilobix {
namespace {

// An object set in the scene is kept. One that is found is written back to the caller's field,
// where Init reads it again to save its pose.
void attach_mascot(Performer& performer, Ref<Object>& mascot, const std::string& name) {
  if (!mascot) mascot = find_mascot_by_name(name);
  if (mascot) performer.attach(*mascot);
}

}  // namespace

void AnimationsMapping::describe(Type<AnimationsMapping>& type) {
  using Self = AnimationsMapping;
  type.field("pathToCsvFile", &Self::pathToCsvFile)
      .field("Rilo", &Self::Rilo)
      .field("Bix", &Self::Bix)
      .field("SceneAvatarMask", &Self::SceneAvatarMask)
      .field("ActiveMapAnimation", &Self::ActiveMapAnimation)
      .field("UpdateFps", &Self::UpdateFps)
      .operation("Init", &Self::Init)
      .operation("AddBindingsToTimeline", &Self::AddBindingsToTimeline)
      .operation("AnimateAvatars", &Self::AnimateAvatars)
      .operation("endOfTimeline", &Self::endOfTimeline)
      .operation("Pause", &Self::Pause)
      .operation("Resume", &Self::Resume)
      .operation("mutingAnimationsTrack", &Self::mutingAnimationsTrack)
      .operation("AvatarWhileAnimation", &Self::AvatarWhileAnimation);
}

void AnimationsMapping::on_enable() {
  aud = voice_source();
  Resume();
}

void AnimationsMapping::Resume() {
  // The earlier update is stopped first, so that repeated calls don't leave several running. An
  // UpdateFps of 5 gives an interval of 0.2 seconds; zero or less counts as 1.
  updating_.stop();
  updating_ = call_every(0, 1.0 / std::max(UpdateFps, 1), [this] { CustomUpdate(); });
}

void AnimationsMapping::Init() {
  const Ref<Object> tasks = find_object("Tasks");
  if (tasks) {
    // Inactive steps are included, so that their timelines are already bound when they are shown.
    for (const Ref<Director>& director : tasks->all_in_children<Director>(Inactive::include)) {
      AddBindingsToTimeline(director->object());
    }
  }
  attach_mascot(bix_, Bix, "Bix");
  attach_mascot(rilo_, Rilo, "Rilo");
  activeTask = last_active_step(tasks);
  const Ref<Object> camera = find_tagged("MainCamera");
  MainCameraController = camera ? camera->get<Animator>() : nullptr;
  set_head_weights(1);

  // Emptied first, so that a second Init replaces the poses. This must follow attach_mascot, which
  // may fill in Rilo and Bix.
  rest_poses_.clear();
  for (const Ref<Object>& placed : {camera, Rilo, Bix}) {
    if (placed) rest_poses_.push_back({placed, placed->position(), placed->rotation()});
  }
}

void AnimationsMapping::AddBindingsToTimeline(Ref<Object> step) {
  const Ref<Director> director = prepare_director(step);
  if (!director) return;
  std::vector<AnimationTrack*> tracks = director->timeline->tracks_of_exactly<AnimationTrack>();
  // Muted tracks go before the places are counted: of a muted track, A and B, Rilo gets A and Bix
  // gets B. With one track left, only Rilo is bound.
  std::erase_if(tracks, [](const AnimationTrack* track) { return track->muted; });
  if (tracks.size() > 0) bind_character(*director, *tracks[0], find_tagged("Rilo"));
  if (tracks.size() > 1) bind_character(*director, *tracks[1], find_tagged("Bix"));
}

void AnimationsMapping::AnimateAvatars(Ref<Object> step) {
  activeTask = step;
  if (!step) return;
  const bool dialogue = is_dialogue_step(*step);
  if (!dialogue) {
    initialisationAnimator();
    if (pathToCsvFile && aud && aud->clip()) listening_.draw_for(aud->clip()->name, *pathToCsvFile);
  }
  set_foot_ik(SceneAvatarMask, dialogue);
}

// Lets go of the mascots that were sent to rest and have arrived there. One still on its way sets
// settling_, and CustomUpdate calls this again until none is left. The bools and lines are cleared
// for both mascots, even when only one is ready.
void AnimationsMapping::initialisationAnimator() {
  settling_ = false;
  for (Performer* mascot : mascots()) {
    if (!mascot->is_sent_to_rest()) continue;
    if (mascot->is_neutral()) {
      booltoAllfalse();
      ClearList();
      mascot->release_from_rest();
    } else {
      settling_ = true;
    }
  }
}

void AnimationsMapping::booltoAllfalse() {
  for (Performer* mascot : mascots()) mascot->clear_bools();
}

void AnimationsMapping::ClearList() {
  for (Performer* mascot : mascots()) mascot->forget_lines();
  listening_.forget_voice_clips();
}

void AnimationsMapping::CustomUpdate() {
  if (!activeTask) return;
  const bool dialogue = is_dialogue_step(*activeTask);
  if (dialogue) {
    if (dialogue_is_over(*activeTask, aud)) endOfTimeline();
    // Has to follow endOfTimeline, which sets the weights to 1; the other way round, the update
    // that ends a dialogue would leave them there.
    set_head_weights(0);
  } else {
    if (settling_) initialisationAnimator();
    if (ActiveMapAnimation) {
      set_head_weights(1);
      SetupAnimation();
    }
  }
  set_foot_ik(SceneAvatarMask, dialogue);
}

// The other mascot listens with clips from its own list. A voice clip that names neither mascot
// starts no turn. The checks here also cover take_turn, which reads the clip and the table without
// testing them.
void AnimationsMapping::SetupAnimation() {
  if (!aud || !aud->clip() || !pathToCsvFile) return;
  if (text::contains(aud->clip()->name, "Rilo"))
    take_turn(rilo_, bix_, pathToCsvFile->listeninganimationsBix);
  if (text::contains(aud->clip()->name, "Bix"))
    take_turn(bix_, rilo_, pathToCsvFile->listeninganimationsRilo);
}

void AnimationsMapping::take_turn(Performer& speaker, Performer& listener,
                                  const std::vector<std::string>& listening_clips) {
  const std::string& voice_clip = aud->clip()->name;
  // Asked once, before either performer acts, so that speaker and listener get the same answer for
  // this line.
  const bool new_line = speaker.first_heard(voice_clip);
  listener.forget_lines();
  listener.listen(new_line, [&](const std::string& slot) {
    // Not for one held at rest, who is asked again at every update.
    if (new_line) assets().release_unused();
    listener.put_clip(slot, listening_.clip_from(listening_clips));
  });
  speaker.speak(new_line, [&](const std::string& slot) {
    // The speaker gets just the first clip in table order, and keeps what it has when not even the
    // default loads.
    const auto clips = talking_clips(*pathToCsvFile, voice_clip);
    if (!clips.empty()) speaker.put_clip(slot, clips.front());
  });
}

void AnimationsMapping::endOfTimeline() {
  if (activeTask && is_dialogue_step(*activeTask) && MainCameraController) {
    MainCameraController->set_bool("DialogOn", false);
  }
  booltoAllfalse();
  ReturnToDefaultState();
  set_head_weights(1);
}

void AnimationsMapping::ReturnToDefaultState() {
  // Drops a release that was still pending: from here on the mascots stay sent to rest until
  // AnimateAvatars begins another step.
  settling_ = false;
  for (Performer* mascot : mascots()) mascot->send_to_rest();
  if (text::contains_ignoring_case(scenes().active().name, "m00")) return;
  for (const SavedPose& pose : rest_poses_) {
    // Init saved only objects that were there, so this skips one that has gone since.
    if (!pose.object) continue;
    pose.object->set_position(pose.position);
    pose.object->set_rotation(pose.rotation);
  }
}

void AnimationsMapping::set_head_weights(float weight) {
  for (Performer* mascot : mascots()) mascot->set_head_weight(weight);
}

void AnimationsMapping::AvatarWhileAnimation(Ref<Object> mascot) {
  for (Performer* each : mascots()) {
    if (!each->animator() || mascot != &each->animator()->object()) continue;
    // Works from above 0.5 only: 1 becomes 0.5, and a second call changes nothing.
    if (each->head_weight() > 0.5f) each->set_head_weight(each->head_weight() - 0.5f);
  }
}

void AnimationsMapping::mutingAnimationsTrack(std::shared_ptr<Timeline> timeline) {
  if (!timeline) return;
  std::vector<AnimationTrack*> tracks = timeline->tracks_of_exactly<AnimationTrack>();
  // Limits the change to the first two tracks. The minimum keeps resize from adding null pointers
  // when there are fewer.
  tracks.resize(std::min(tracks.size(), mascots().size()));
  // With ActiveMapAnimation on, both tracks are unmuted. With it off, a track with content is
  // muted and an empty one stays as it was.
  for (AnimationTrack* track : tracks)
    track->muted = !ActiveMapAnimation && (track->muted || !track->empty());
}

}  // namespace rilobix
