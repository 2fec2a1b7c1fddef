#include "progress/upload/uploaded_profile.h"

#include "core/learner/player.h"
#include "core/save/save_system.h"

namespace rilobix {

UploadedProfile::UploadedProfile(std::string name)
    : name_(std::move(name)), deletions_(SaveSystem::deletions_of(name_)) {}

Profile* UploadedProfile::find() {
  live_ = nullptr;
  read_again_ = false;
  if (SaveSystem::deletions_of(name_) != deletions_ || !SaveSystem::is_taken(name_)) {
    stored_.reset();
    return nullptr;
  }
  if (const Ref<Player> player = Player::self();
      player && player->playerName == name_ && player->is_stored()) {
    stored_.reset();
    live_ = player;
    return &*live_;
  }
  // What the disk refused is held in memory, and may change with any save.
  const auto stamp = SaveSystem::holds_unwritten(name_) ? std::nullopt : SaveSystem::stamp_of(name_);
  if (!stored_ || !stamp || stamp != stored_stamp_) {
    stored_ = SaveSystem::LoadDataByName(name_);
    stored_stamp_ = stamp;
    read_again_ = true;
  }
  return stored_.get();
}

TaskOf<bool> UploadedProfile::mark(UploadJournal::Mark mark) {
  // A score lesson takes in the marks of its activities.
  // Nothing of a learner deleted meanwhile goes into the journal of one who took the name.
  if (!find()) co_return false;
  std::vector<UploadJournal::Mark> marks;
  if (mark.fields[0] == UploadJournal::kScoreLesson) marks = UploadJournal::owing(UploadJournal::read(name_));
  if (!co_await UploadJournal::append(name_, mark)) co_return false;
  marks.push_back(std::move(mark));
  // A profile read again since has the mark from its journal.
  if (Profile* now = find(); now && !read_again_) UploadJournal::fold(marks, *now);
  co_return true;
}

TaskOf<bool> UploadedProfile::keep() {
  const bool written =
      live_ ? SaveSystem::SavePlayerByName(*live_) : stored_ && SaveSystem::SaveUserData(*stored_);
  if (!written) co_return false;
  stored_stamp_ = SaveSystem::stamp_of(name_);
  co_return co_await UploadJournal::restart(name_);
}

}  // namespace rilobix
