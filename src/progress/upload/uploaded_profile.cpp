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
  // Every change of the profile in this run is a save asked of SaveSystem, this run's own ones included:
  // the copy in hand is read again only when another was asked since.
  if (const std::uint64_t asked = SaveSystem::last_asked(name_); !stored_ || asked != stored_ask_) {
    stored_ = SaveSystem::LoadDataByName(name_);
    stored_ask_ = asked;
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
  bool written = false;
  if (live_) {
    written = SaveSystem::SavePlayerByName(*live_);
  } else if (stored_) {
    // The copy in hand stays the profile as this run knows it, while the writes encode and write its twin.
    TaskOf<bool> saving = SaveSystem::save_in_background(*stored_);  // asked at once
    stored_ask_ = SaveSystem::last_asked(name_);
    written = co_await std::move(saving);
  }
  if (!written) co_return false;
  co_return co_await UploadJournal::restart(name_);
}

}  // namespace rilobix
