#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/date_time.h"

namespace rilobix {

// The app's time, in seconds. It moves once per frame, by what the host or a test says has passed.
class Clock {
 public:
  // Game time is scaled, and a slow frame moves it by at most this much, so that nothing jumps.
  static constexpr double kLongestGameStep = 1.0 / 3.0;

  double game_time() const { return game_time_; }
  float delta() const { return delta_; }
  // Unscaled, and like game time held while the app is in the background.
  double real_time() const { return real_time_; }
  float real_delta() const { return real_delta_; }
  // Never held: what a watch would show since the start. For work that must end even in the background.
  double wall_time() const { return wall_time_; }
  std::uint64_t frame() const { return frame_; }

  // 0 stops the game time. Takes effect from the next frame.
  float time_scale = 1;

  DateTime now() const;

  // While `held` only the wall time and the frame count move, so that nothing that waits on the game or
  // on real time notices the frames: coming back goes on where it stood.
  void advance(double real_seconds, bool held = false);

  // From here on the calendar follows wall_time() instead of the system's.
  void make_virtual(DateTime now);
  bool is_virtual() const { return virtual_origin_.has_value(); }

 private:
  double game_time_ = 0;
  double real_time_ = 0;
  double wall_time_ = 0;
  float delta_ = 0;
  float real_delta_ = 0;
  std::uint64_t frame_ = 0;
  std::optional<DateTime> virtual_origin_;
};

Clock& app_clock();

}  // namespace rilobix
