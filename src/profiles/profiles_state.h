#pragma once

#include <optional>
#include <string_view>

#include "engine/base/log.h"
#include "engine/base/state.h"
#include "profiles/older/form_fields.h"

namespace rilobix {

// What the profile pages keep for one run of the app, beside their components.
struct ProfilesState {
  static constexpr std::string_view kSubsystem = "profiles";

  // The log stays silent for as long as one of these lives.
  struct Silence {
    ~Silence() { log::redirect(previous); }

    log::Sink previous = log::redirect([](log::Level, std::string_view) {});
  };
  // While the test profile plays.
  std::optional<Silence> silence;

  // Whether the photo being taken is a new learner's.
  bool registering_new_user = true;
  // The language buttons of the older pages.
  int language_buttons = 0;
  // What the older forms were given.
  EndEditNew::Entered entered;
};

ProfilesState& profiles_state();

}  // namespace rilobix
