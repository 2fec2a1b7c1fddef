#pragma once

#include <optional>
#include <vector>

#include "core/languages/language_asset.h"
#include "engine/base/state.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/tween.h"

namespace rilobix {

// What the core keeps for one run of the app, beside its components. The save files keep theirs apart.
struct CoreState {
  static constexpr const char* kSubsystem = "core";

  struct Shaking {
    Ref<Object> target;
    Tween tween;
  };
  // The shakes under way, so that a new shake of an object ends its earlier one first.
  std::vector<Shaking> shakes;

  // The language that texts fall back to, and the learner's.
  Language fallback_language;
  Language actual_language;
  // The one that the pages' labels are shown in, where a page browses in another than the learner's.
  Language shown_language;
  // The language records, listed once at the first translation: a dictionary asks hundreds of times, and
  // listing a folder is slow.
  std::optional<std::vector<Language>> language_records;

  // Raised with a menu button as it is tapped.
  Event<Ref<Object>> menu_button_tapped;

  // The score at the top of the progress graphs.
  float graph_max_score = 0;
};

CoreState& core_state();

}  // namespace rilobix
