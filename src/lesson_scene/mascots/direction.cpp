/*
 * Holds the rules that the directors share: which clips suit a voice clip, which child of "Tasks"
 * is the current step, when a dialogue is over and how a timeline is made ready for its
 * characters. What has to last between calls, the names seen and the place drawn, sits in the
 * ListeningChoice of each director.
 */
#include "lesson_scene/mascots/direction.h"

#include "engine/audio/audio_source.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "engine/timeline/animation_track.h"
#include "engine/timeline/director.h"

namespace rilobix {
namespace {

std::shared_ptr<const AnimationClip> clip_named(const std::string& name) {
  return assets().load<AnimationClip>("Animations/" + name);
}

}  // namespace

std::shared_ptr<AnimationTableAsset> AnimationTableAsset::load(const AssetFile& file) {
  auto asset = std::make_shared<AnimationTableAsset>();
  // Fills only the table part of the asset. The file's id is passed on to name the file when a bad
  // row is logged.
  static_cast<AnimationTable&>(*asset) = read_animation_table(file.bytes(), file.id);
  return asset;
}

void Animations::describe(Type<Animations>& type) {
  type.field("animationClips", &Animations::animationClips);
}

std::vector<std::shared_ptr<const AnimationClip>> talking_clips(const AnimationTable& table,
                                                                std::string_view voice_clip) {
  std::vector<std::shared_ptr<const AnimationClip>> clips;
  for (const KeywordRule& rule : table.animations) {
    if (auto clip = rule.matches(voice_clip) ? clip_named(rule.value()) : nullptr)
      clips.push_back(std::move(clip));
  }
  // The default is loaded only when no rule gave a clip. It may fail to load too, so callers must
  // be ready for an empty list.
  if (auto fallback = clips.empty() ? clip_named("talking_pointingfinger") : nullptr)
    clips.push_back(std::move(fallback));
  return clips;
}

void ListeningChoice::draw_for(const std::string& voice_clip, const AnimationTable& table) {
  // The insert succeeds only for a name not seen since the last forget_voice_clips, so repeated
  // calls during one voice clip keep the same place.
  if (seen_.insert(voice_clip).second) index_ = chance::integer(0, table.listeninganimationsRilo.size());
}

std::shared_ptr<const AnimationClip> ListeningChoice::clip_from(const std::vector<std::string>& list) const {
  // The place was drawn by the length of Rilo's list but is used for Bix's as well, which may be
  // shorter.
  return index_ < list.size() ? clip_named(list[index_]) : nullptr;
}

bool is_dialogue_step(const Object& step) {
  const std::string name = text::lower(step.name());
  // The second test is needed because "RearrangeDialogue" contains "dialogue" too, yet is not a
  // dialogue step.
  return text::contains(name, "dialogue") && !text::contains(name, "rearrangedialogue");
}

Ref<Object> find_mascot_by_name(const std::string& name) {
  const Ref<Object> mascot = find_object(name);
  return mascot ? mascot : find_object(name + "_AnimRig");
}

Ref<Object> last_active_step(const Ref<Object>& tasks) {
  // The index is compared before it is lowered: three children are tried as 2, 1, 0, and missing
  // tasks skip the loop.
  for (int index = tasks ? tasks->child_count() : 0; index-- > 0;) {
    if (tasks->child(index).active_in_hierarchy()) return tasks->child(index);
  }
  return nullptr;
}

Ref<AudioSource> voice_source() {
  const Ref<Object> tasks = find_object("Tasks");
  return tasks ? tasks->get<AudioSource>() : nullptr;
}

// Without a director or a voice source the answer is no, so such a step is not ended from here.
bool dialogue_is_over(const Object& step, const Ref<AudioSource>& voice) {
  const Ref<Director> director = step.get<Director>();
  return director && director->time() == director->duration() && voice && !voice->is_playing();
}

Ref<Director> prepare_director(const Ref<Object>& step) {
  const Ref<Director> director = step ? step->get<Director>() : nullptr;
  if (director) director->clock = DirectorClock::unscaled;
  return director && director->timeline ? director : nullptr;
}

void bind_character(Director& director, AnimationTrack& track, const Ref<Object>& character) {
  director.bind(track, character);
  track.scene_offsets = true;
}

void set_foot_ik(const std::shared_ptr<AvatarMask>& mask, bool on) {
  // Changes the mask itself, so everything that shares it is affected.
  if (mask) mask->left_foot_ik = mask->right_foot_ik = on;
}

}  // namespace rilobix
