/*
 * Adds the director to the registry, with its step in the timeline phase, and makes four kinds of
 * track known by class name so that timeline files can use them.
 */
#include "engine/timeline/register.h"

#include "engine/scene/registry.h"
#include "engine/timeline/activation_track.h"
#include "engine/timeline/animation_track.h"
#include "engine/timeline/audio_track.h"
#include "engine/timeline/director.h"
#include "engine/timeline/signal_track.h"

namespace rilobix {

void register_timeline(Registry& registry) {
  registry.add<Director>().system(Phase::timeline, &Director::advance);
  register_track<ActivationTrack>();
  register_track<AnimationTrack>();
  register_track<AudioTrack>();
  register_track<SignalTrack>();
}

}  // namespace rilobix
