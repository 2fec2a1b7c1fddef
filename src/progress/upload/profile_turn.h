#pragma once

#include <memory>
#include <string>

#include "engine/scene/routine.h"

namespace rilobix {

// One profile's turn to talk to the server: an upload run or a deletion holds it from its first request to
// its end, so that two runs never send the same record and a deletion comes after the last request of its
// learner. Those who wait get it one after the other, in the order they came.
class ProfileTurn {
 public:
  // Waits for the turn, while frames go on: the one who lets it go wakes the next.
  static TaskOf<std::shared_ptr<ProfileTurn>> take(std::string name);
  ~ProfileTurn();
  ProfileTurn(const ProfileTurn&) = delete;
  ProfileTurn& operator=(const ProfileTurn&) = delete;

  // For a deletion: the runs of that profile start no request from now on, and each ends with its request
  // on its way, answered or failed.
  static void close(const std::string& name);
  static bool is_closed(const std::string& name);
  // Whether a run holds or waits for a turn.
  static bool any();

  explicit ProfileTurn(std::string name, int ticket) : name_(std::move(name)), ticket_(ticket) {}

 private:
  std::string name_;
  int ticket_;
};

}  // namespace rilobix
