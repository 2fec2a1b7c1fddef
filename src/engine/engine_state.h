#pragma once

#include "engine/audio/audio_state.h"
#include "engine/base/base_state.h"
#include "engine/base/state.h"
#include "engine/device/device_state.h"
#include "engine/dialogue/dialogue_state.h"
#include "engine/input/input_state.h"
#include "engine/net/net_state.h"
#include "engine/physics/physics_state.h"
#include "engine/render/render_state.h"
#include "engine/scene/scene_state.h"
#include "engine/text/text_state.h"
#include "engine/timeline/timeline_state.h"
#include "engine/ui/ui_state.h"

namespace rilobix {

// The state of each part of the engine for one run: made in this order and destroyed in the reverse one. The
// scenes come last, so that the objects that they still hold find every other part as they are destroyed.
struct EngineState {
  Installed<BaseState> base;
  Installed<DeviceState> device;
  Installed<NetState> net;
  Installed<RenderState> render;
  Installed<TextState> text;
  Installed<AudioState> audio;
  Installed<InputState> input;
  Installed<PhysicsState> physics;
  Installed<UiState> ui;
  Installed<DialogueState> dialogue;
  Installed<TimelineState> timeline;
  Installed<SceneState> scene;
};

}  // namespace rilobix
