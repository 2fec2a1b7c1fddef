/*
 * Moves the app's times forward frame by frame, and reads the calendar from the system or, once
 * virtual, from the wall time.
 */
#include "engine/base/clock.h"

#include <algorithm>
#include <ctime>

#include "engine/base/base_state.h"

namespace rilobix {

Clock& app_clock() { return base_state().clock; }

DateTime Clock::now() const {
  if (virtual_origin_) return virtual_origin_->plus_seconds(wall_time_);
  std::timespec system{};
  std::timespec_get(&system, TIME_UTC);
  std::tm local{};
  localtime_r(&system.tv_sec, &local);
  return DateTime::from_civil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                              local.tm_min, local.tm_sec)
      .plus_seconds(static_cast<double>(system.tv_nsec) * 1e-9);
}

// Takes off the wall time already passed: at 40 s the origin is now - 40 s, so now() starts at
// exactly `now`.
void Clock::make_virtual(DateTime now) { virtual_origin_ = now.plus_seconds(-wall_time_); }

void Clock::advance(double real_seconds, bool held) {
  wall_time_ += real_seconds;
  ++frame_;
  if (held) real_seconds = 0;
  // The limit comes before the scale: a frame of 2 s at scale 2 moves game time by 2/3 s.
  const double game_seconds = std::min(real_seconds, kLongestGameStep) * time_scale;
  real_time_ += real_seconds;
  game_time_ += game_seconds;
  real_delta_ = static_cast<float>(real_seconds);
  delta_ = static_cast<float>(game_seconds);
}

}  // namespace rilobix
