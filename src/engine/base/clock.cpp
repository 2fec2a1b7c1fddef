#include "engine/base/clock.h"

#include <algorithm>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <set>

namespace rilobix {
namespace {

// The virtual wall time as the main thread last set it, for other threads. It outlives the apps of a process.
struct VirtualWall {
  std::mutex mutex;
  std::condition_variable_any moved;
  double time = 0;
  // The times that threads wait for.
  std::multiset<double> awaited;
};

VirtualWall& virtual_wall() {
  static VirtualWall wall;
  return wall;
}

void publish_virtual_wall_time(double time) {
  VirtualWall& wall = virtual_wall();
  {
    const std::scoped_lock lock(wall.mutex);
    wall.time = time;
  }
  wall.moved.notify_all();
}

}  // namespace

void wait_for_virtual_wall_seconds(double seconds, const std::stop_token& stop) {
  VirtualWall& wall = virtual_wall();
  std::unique_lock lock(wall.mutex);
  const double until = wall.time + seconds;
  const auto waiting = wall.awaited.insert(until);
  wall.moved.wait(lock, stop, [&] { return wall.time >= until; });
  wall.awaited.erase(waiting);
}

bool virtual_wall_time_is_awaited() {
  VirtualWall& wall = virtual_wall();
  const std::scoped_lock lock(wall.mutex);
  return !wall.awaited.empty() && *wall.awaited.rbegin() > wall.time;
}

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

void Clock::make_virtual(DateTime now) {
  virtual_origin_ = now.plus_seconds(-wall_time_);
  publish_virtual_wall_time(wall_time_);
}

void Clock::advance(double real_seconds, bool held) {
  wall_time_ += real_seconds;
  if (is_virtual()) publish_virtual_wall_time(wall_time_);
  ++frame_;
  if (held) real_seconds = 0;
  const double game_seconds = std::min(real_seconds, kLongestGameStep) * time_scale;
  real_time_ += real_seconds;
  game_time_ += game_seconds;
  real_delta_ = static_cast<float>(real_seconds);
  delta_ = static_cast<float>(game_seconds);
}

}  // namespace rilobix
