#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/languages/language_asset.h"
#include "core/save/profile_listing.h"
#include "core/save/profile_writes.h"
#include "core/save/stored_profiles.h"
#include "core/save/upload_journal.h"
#include "engine/base/state.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/tween.h"

namespace rilobix {

// What the core keeps for one run of the app, beside its components.
struct CoreState {
  static constexpr const char* kSubsystem = "core";

  struct Shaking {
    Ref<Object> target;
    Tween tween;
  };
  // The shakes under way, so that a new shake of an object ends its earlier one first.
  std::vector<Shaking> shakes;

  // The language that texts fall back to, and the learner's.
  Language fallback_language;
  Language actual_language;
  // The one that the pages' labels are shown in, where a page browses in another than the learner's.
  Language shown_language;
  // The language records, listed once at the first translation: a dictionary asks hundreds of times, and
  // listing a folder is slow.
  std::optional<std::vector<Language>> language_records;

  // Raised with a menu button as it is tapped.
  Event<Ref<Object>> menu_button_tapped;

  // The score at the top of the progress graphs.
  float graph_max_score = 0;

  // The save files' (core/save). Their threads finish every write handed to them as the state goes, so the
  // teardown's last writes are on disk before the app lets go of its home; the uploads' state, which hands
  // them writes, goes first.
  struct Saves {
    // A write that the main thread has taken: its ask, and whether it is on disk.
    struct Outcome {
      std::uint64_t ask = 0;
      bool written = false;
    };
    // What the last listing of the profiles found of the files on disk, and whether the kept listing says
    // otherwise.
    struct ListingMade {
      std::vector<StoredProfiles::ListingEntry> entries;
      bool differs = false;
    };

    SaveSystem::Writes writes;
    // Of each profile, the last write taken.
    std::map<std::string, Outcome, std::less<>> outcomes;
    // The files that the disk refused, by profile name. They are newer than what is on disk, so they are read
    // in its place, and written with the next save that goes through and at the quit.
    std::map<std::string, std::string, std::less<>> unwritten;
    // How often each profile was deleted in this run.
    std::map<std::string, int, std::less<>> deletions;
    // The learners told that the disk refuses their answers: told once, and again only once a save of theirs
    // has gone through in between.
    std::set<std::string, std::less<>> told_cannot_save;
    // The profiles whose file is too large to be one, of which the log said so: once a run.
    std::set<std::string, std::less<>> too_large_warned;

    // The names of the stored profiles that hold the last-user flag; unknown until a listing is made.
    std::optional<std::set<std::string>> last_users;
    ListingMade listing_made;
    // The profile chosen in the opening scene, and the tap that launches it (stored_profiles.h).
    std::shared_ptr<StoredProfiles::ListedProfile> selected;
    Event<> launch_tapped;

    UploadJournal::Writer journal_writer;
  };
  Saves saves;
};

CoreState& core_state();

}  // namespace rilobix
