/*
 * Replaces the live learner when an older page signs someone up, and compares names and recovery
 * answers. begin_sign_up makes room before anything is typed; finish_sign_up later carries the
 * typed fields into the new learner. Both go by stored_as, which tells whether the live learner
 * came from a file.
 */
#include "profiles/older/sign_up_rules.h"

#include <algorithm>

#include "core/learner/player.h"
#include "core/save/save_system.h"
#include "engine/base/digest.h"
#include "engine/base/text.h"
#include "profiles/opening/profile_rules.h"

namespace rilobix {
namespace {

// A SHA-256 digest is 32 bytes, hence 64 hexadecimal digits. Text of another length, or with
// another character in it, counts as an answer kept as typed.
bool is_digest(std::string_view stored) {
  constexpr std::size_t kDigits = 64;
  return stored.size() == kDigits && stored.find_first_not_of("0123456789abcdefABCDEF") == stored.npos;
}

}  // namespace

bool is_free_name(std::string_view name) {
  return std::ranges::none_of(SaveSystem::stored_names(),
                              [name](const auto& stored) { return text::equal_ignoring_case(stored, name); });
}

void begin_sign_up(Player& player) {
  if (player.stored_as) {
    // Set aside because the reset would take the language along with the rest.
    const StoredText language = player.languageApp;
    player.reset();
    player.languageApp = language;
  }
  player.playerName = "";
  player.photo_de_Profil = "";
}

void finish_sign_up(Player& player, std::string name, std::string first_scene) {
  // Both copies are taken before become_new_learner changes the learner: one of the live fields,
  // one of what the file holds.
  const Profile held = player;
  const auto stored = player.stored_as ? SaveSystem::LoadDataByName(*player.stored_as) : nullptr;
  const bool was_blank = !player.stored_as;

  become_new_learner(player, std::move(name), std::move(first_scene));
  player.languageApp = held.languageApp;
  for (const auto field :
       {&Profile::password, &Profile::questionPWD, &Profile::reponsePWD, &Profile::photo_de_Profil}) {
    // A value that differs from the file was entered since the last save and is kept. With photo
    // "a" in the file, a live "b" is carried over, but a live "a" belongs to the former learner
    // and is not. A blank learner has no file, so everything counts as entered; if a file exists
    // but cannot be loaded, none of the four is carried over.
    if (was_blank || (stored && held.*field != (*stored).*field)) player.*field = held.*field;
  }
}

bool is_right_answer(std::string_view typed, std::string_view stored) {
  // The stored form decides whether the typed answer is hashed before the comparison.
  return !typed.empty() && stored == (is_digest(stored) ? sha256(typed) : std::string(typed));
}

}  // namespace rilobix
