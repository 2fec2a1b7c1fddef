#pragma once

#include <memory>
#include <string>

#include "core/records/user_data.h"
#include "engine/scene/ref.h"

namespace rilobix {

class Player;

// The stored profile that an upload run sends for, found again after every wait: while a request waits, the
// learner may play, change or be deleted, and the profile may be launched or left.
class UploadedProfile {
 public:
  explicit UploadedProfile(std::string name);

  const std::string& name() const { return name_; }
  // The live learner's when that profile is loaded, else the file's as it is now; null once it is deleted,
  // also when a new learner has taken its name since.
  // Valid until the next wait.
  Profile* find();
  // Writes down what the last find() gave. False when the disk refused it, or there was none.
  bool keep();

 private:
  std::string name_;
  int deletions_;  // of the name when the run began
  Ref<Player> live_;
  std::shared_ptr<UserData> stored_;
};

}  // namespace rilobix
