/*
 * Loads, saves and resets the current learner, and makes the app follow the learner's language.
 * Loading replaces the Profile part of this object and the OpenRecords part of its collector, then
 * applies languageApp through the registry. stored_as ties the learner to a save file, and both
 * is_stored and unsaved depend on it matching the present name.
 */
#include "core/learner/player.h"

#include "core/languages/label_translator.h"
#include "core/languages/language_registry.h"
#include "core/save/save_system.h"
#include "engine/base/log.h"
#include "engine/scene/single.h"
#include "engine/scene/type.h"

namespace rilobix {

void Player::describe(Type<Player>& type) {
  type.field("collector", &Player::collector)
      .property(
          "playerName", [](Player& self) { return std::string(self.playerName); },
          [](Player& self, std::string name) { self.playerName = std::move(name); })
      .operation("LoadPlayerByName", &Player::LoadPlayerByName)
      .operation("changeLangue", &Player::changeLangue);
}

Ref<Player> Player::self() { return kept_or_first<Player>(Inactive::skip); }

void Player::on_create() {
  if (!collector) collector = object().get_or_add<SessionRecorder>();
  // Set before the load, because take_language does nothing while it is null.
  SupportedLanguage = LanguageRegistry::singleton();
  LoadPlayerByName(self()->playerName);
  // Comes after the load, which replaces the whole Profile and fileName with it.
  fileName = "_";
  if (const auto translator = LabelsTranslotor::self()) translator->Init();
}

void Player::on_app_quit() {
  if (unsaved()) SaveSystem::SavePlayerByName(*this);
  SaveSystem::write_unwritten();
}

bool Player::LoadPlayerByName(std::string name) {
  // A refused save is kept by SaveSystem and read back in the place of the file.
  if (unsaved() && !SaveSystem::SavePlayerByName(*this) && (name.empty() || name == playerName)) {
    log::warning("{} stays as it is, since its file is older", playerName);
    return true;
  }
  const auto data = SaveSystem::LoadDataByName(name);
  if (!data) {
    log::info("data = null !");
    return false;
  }
  // The casts move just the base parts, so the collector's and the player's other members keep
  // their values.
  static_cast<OpenRecords&>(*collector) = std::move(static_cast<OpenRecords&>(*data));
  static_cast<Profile&>(*this) = std::move(static_cast<Profile&>(*data));
  // Read after the move, when playerName is already the loaded one.
  stored_as = playerName;
  // What was just read needs no writing back.
  take_language();
  return true;
}

void Player::changeLangue() {
  if (take_language()) SaveSystem::SavePlayerByName(*this);
}

bool Player::take_language() {
  if (!SupportedLanguage) return false;
  const auto current = LanguageSettings::actualLanguage();
  log::info("Change language from: {} To {}", current ? current->identifier : "", languageApp);
  const Language language = LanguageRegistry::named(languageApp);
  // An unknown name leaves the current language in place, and the false result keeps changeLangue
  // from saving.
  if (!language) return false;
  LanguageSettings::set_actualLanguage(language);
  log::info("Language set to: {}", language->identifier);
  return true;
}

// An empty stored_as equals no name, and a changed playerName no longer matches it. In both cases
// the learner counts as not stored, even if a file of that name exists.
bool Player::is_stored() const { return stored_as == playerName && SaveSystem::is_taken(playerName); }

bool Player::unsaved() const { return stored_as == playerName && SaveSystem::holds_unwritten(playerName); }

void Player::reset() {
  static_cast<Profile&>(*this) = {.fileName = "_"};
  static_cast<OpenRecords&>(*collector) = {};
  // Cleared with the profile, so that the new learner isn't taken for the owner of the previous
  // one's file.
  stored_as.reset();
  eval.clear();
}

}  // namespace rilobix
