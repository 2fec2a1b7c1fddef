#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/date_time.h"
#include "engine/base/service.h"

namespace rilobix {

// The app's time, in seconds. It moves once per frame, by what the host or a test says has passed.
class Clock {
 public:
  // Game time is scaled, and a slow frame moves it by at most this much, so that nothing jumps.
  static constexpr double kLongestGameStep = 1.0 / 3.0;

  double game_time() const { return game_time_; }
  float delta() const { return delta_; }
  double real_time() const { return real_time_; }
  float real_delta() const { return real_delta_; }
  std::uint64_t frame() const { return frame_; }

  // 0 stops the game time. Takes effect from the next frame.
  float time_scale = 1;

  DateTime now() const;

  void advance(double real_seconds);

  // From here on the calendar follows real_time() instead of the system's.
  void make_virtual(DateTime now) { virtual_origin_ = now.plus_seconds(-real_time_); }
  bool is_virtual() const { return virtual_origin_.has_value(); }

 private:
  double game_time_ = 0;
  double real_time_ = 0;
  float delta_ = 0;
  float real_delta_ = 0;
  std::uint64_t frame_ = 0;
  std::optional<DateTime> virtual_origin_;
};

inline Clock& app_clock() { return service<Clock>(); }

}  // namespace rilobix
