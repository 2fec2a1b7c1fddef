#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/records/user_data.h"
#include "core/save/upload_journal.h"
#include "engine/base/files.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace rilobix {

class Player;

// The stored profile that an upload run sends for, found again after every wait: while a request waits, the
// learner may play, change or be deleted, and the profile may be launched or left.
class UploadedProfile {
 public:
  explicit UploadedProfile(std::string name);

  const std::string& name() const { return name_; }
  // The live learner's when that profile is loaded, else the file's as it is now, with its journal; null
  // once it is deleted, also when a new learner has taken its name since. Valid until the next wait.
  Profile* find();
  // Writes down that the server accepted a record, before anything else is sent, and puts it in the profile.
  // False when the disk refused it: the run ends, and only that record goes again.
  TaskOf<bool> mark(UploadJournal::Mark mark);
  // Writes the profile that the last find() gave, with all its marks, and starts its journal again. False
  // when the disk refused it, or there was none: the marks stay in the journal.
  TaskOf<bool> keep();

 private:
  std::string name_;
  int deletions_;  // of the name when the run began
  Ref<Player> live_;
  // The stored profile's, read again only when a save was asked of it since (SaveSystem::last_asked).
  std::shared_ptr<UserData> stored_;
  std::uint64_t stored_ask_ = 0;
  bool read_again_ = false;
};

}  // namespace rilobix
