/*
 * Decides which names a new profile may take, which profile counts as the last one used and which
 * colour a tile gets. The answers come from the arguments, the save store and the clock, and
 * nothing is remembered between calls. The session stamp links several functions:
 * new_session_stamp formats it into a learner's fileName, and stamp_time reads it back so that
 * last_user can compare launches.
 */
#include "profiles/opening/profile_rules.h"

#include <algorithm>

#include "core/learner/player.h"
#include "core/save/save_system.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/text.h"

namespace rilobix {
namespace {

constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};

std::shared_ptr<ListedProfile> latest_by_stamp(const Users& users) {
  std::shared_ptr<ListedProfile> latest = users.front();
  for (const auto& user : users) {
    const auto time = stamp_time(*user);
    if (user->fileName.empty() || (!time && user == users.front())) {
      log::error("the session stamp \"{}\" of {} cannot be read", user->fileName, user->playerName);
      break;
    }
    // An optional without a value compares as less than one with a value, so an unreadable stamp
    // cannot win here. Equal stamps keep the earlier profile.
    if (time > stamp_time(*latest)) latest = user;
  }
  return latest;
}

bool same_color(Color a, Color b) {
  // Compared with the squared distance over all four channels: a lone difference of 0.000001 gives
  // 1e-12 and is the same colour, while 0.001 gives 1e-6 and is not.
  constexpr float kSquaredTolerance = 1e-10f;
  const auto squared = [](float difference) { return difference * difference; };
  return squared(a.r - b.r) + squared(a.g - b.g) + squared(a.b - b.b) + squared(a.a - b.a) <
         kSquaredTolerance;
}

}  // namespace

bool is_usable_profile_name(std::string_view name) {
  return !text::trim(name).empty() && SaveSystem::is_valid_name(name) &&
         !text::equal_ignoring_case(SaveSystem::photo_file(name).string(),
                                    SaveSystem::ImageFileDestination().string());
}

std::optional<warning_reason> name_fault(std::string_view name) {
  const bool leaves_its_folder =
      name.find_first_of("/\\") != std::string_view::npos || name == "." || name == "..";
  if (text::trim(name).empty()) return warning_reason::Please_add_a_username;
  if (leaves_its_folder) return warning_reason::name_has_a_slash_or_dots;
  // The temporary photo's name is the sign-up's own, and the listing's that of the profiles.
  const bool kept_for_the_app = name == SaveSystem::listing_file().filename().string() ||
                                (SaveSystem::is_valid_name(name) && !is_usable_profile_name(name));
  // A blank name has returned by now, so one that is valid but not usable can only be the one
  // whose photo would be the temporary file.
  if (SaveSystem::is_taken(name) || kept_for_the_app) return warning_reason::user_already_added_to_the_game;
  if (!is_usable_profile_name(name)) return warning_reason::Please_add_a_username;
  return std::nullopt;
}

std::string new_session_stamp() { return app_clock().now().format(kSessionStampPattern); }

void become_new_learner(Player& player, std::string name, std::string first_scene) {
  player.reset();
  player.playerName = std::move(name);
  player.currentLecon = std::move(first_scene);
  player.fileName = new_session_stamp();
  player.sessions = {};
  player.oldSessionsElements = {};
  player.oldPlayerModulesAndLessonsAndQuestionsScores = {};
}

std::optional<DateTime> stamp_time(const ListedProfile& user) {
  // The first character is dropped from the stamp and from the pattern alike, which keeps the two
  // aligned and leaves that character unread.
  return DateTime::parse(text::substring(user.fileName, 1), kSessionStampPattern.substr(1));
}

std::shared_ptr<ListedProfile> last_user(const Users& users) {
  // latest_by_stamp takes users.front() and so relies on this check.
  if (users.empty()) return nullptr;
  const auto flagged = std::ranges::find_if(users, &ListedProfile::latestUser);
  return flagged == users.end() ? latest_by_stamp(users) : *flagged;
}

std::optional<Color> tile_color(const ListedProfile& user) {
  if (user.color.size() < 3) return std::nullopt;
  // same_color compares alpha too, so a palette colour must be opaque to be recognised as taken.
  return Color{user.color[0], user.color[1], user.color[2], 1};
}

Color free_tile_color(std::span<const Color> palette, const Users& users) {
  for (const Color& candidate : palette) {
    const auto has_it = [&](const auto& user) {
      const auto color = tile_color(*user);
      return color && same_color(*color, candidate);
    };
    if (std::ranges::none_of(users, has_it)) return candidate;
  }
  // Reached with an empty or used-up palette, so several profiles can be grey.
  return kGrey;
}

}  // namespace rilobix
