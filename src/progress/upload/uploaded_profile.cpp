#include "progress/upload/uploaded_profile.h"

#include "core/learner/player.h"
#include "core/save/save_system.h"

namespace rilobix {

UploadedProfile::UploadedProfile(std::string name)
    : name_(std::move(name)), deletions_(SaveSystem::deletions_of(name_)) {}

Profile* UploadedProfile::find() {
  live_ = nullptr;
  stored_.reset();
  if (SaveSystem::deletions_of(name_) != deletions_ || !SaveSystem::is_taken(name_)) return nullptr;
  if (const Ref<Player> player = Player::self();
      player && player->playerName == name_ && player->is_stored()) {
    live_ = player;
    return &*live_;
  }
  stored_ = SaveSystem::LoadDataByName(name_);
  return stored_.get();
}

bool UploadedProfile::keep() {
  if (live_) return SaveSystem::SavePlayerByName(*live_);
  return stored_ && SaveSystem::SaveUserData(*stored_);
}

}  // namespace rilobix
