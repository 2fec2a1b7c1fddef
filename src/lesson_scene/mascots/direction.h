#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/avatar_mask.h"
#include "engine/scene/component.h"
#include "lesson_scene/mascots/animation_table.h"

// What the directors of the mascots and of the other characters have in common.
namespace rilobix {

class AnimationTrack;
class AudioSource;
class Director;

// The animation-mapping table as an asset, read once for all who use it.
struct AnimationTableAsset : Asset, AnimationTable {
  static constexpr std::string_view kExtensions[] = {".csv"};
  static std::shared_ptr<AnimationTableAsset> load(const AssetFile& file);
};

// A list of clips, as an asset.
struct Animations : Asset {
  static void describe(Type<Animations>& type);

  std::vector<std::shared_ptr<const AnimationClip>> animationClips;
};

// The clips of the keywords in a voice clip's name that load, in table order; else the default talking clip.
std::vector<std::shared_ptr<const AnimationClip>> talking_clips(const AnimationTable& table,
                                                                std::string_view voice_clip);

// Draws one place in the listening lists for each voice clip.
class ListeningChoice {
 public:
  void draw_for(const std::string& voice_clip, const AnimationTable& table);
  void forget_voice_clips() { seen_.clear(); }
  // Null when the list is too short or the clip does not load.
  std::shared_ptr<const AnimationClip> clip_from(const std::vector<std::string>& list) const;

 private:
  std::set<std::string> seen_;
  std::size_t index_ = 0;
};

bool is_dialogue_step(const Object& step);
// "Rilo" or "Bix", by either of the names that scenes give them.
Ref<Object> find_mascot_by_name(const std::string& name);
// The last active child of `tasks`, which may be missing.
Ref<Object> last_active_step(const Ref<Object>& tasks);
// The audio source of "Tasks".
Ref<AudioSource> voice_source();
// Whether the step's timeline has ended and its last word has been said.
bool dialogue_is_over(const Object& step, const Ref<AudioSource>& voice);

// The step's director, set to run on unscaled time. Missing when there is none, or it has no timeline.
Ref<Director> prepare_director(const Ref<Object>& step);
void bind_character(Director& director, AnimationTrack& track, const Ref<Object>& character);
void set_foot_ik(const std::shared_ptr<AvatarMask>& mask, bool on);

}  // namespace rilobix
