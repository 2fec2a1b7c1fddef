/*
 * Turns a tap on the continue button of an older registration page into a checked name, a new
 * learner and a change of scene. Language is checked before the name, and a check that fails gives
 * its own message and returns false, so the caller only has to stop. create_learner changes the
 * live learner in memory; the password or photo is settled after it, then comes the save, and the
 * scene changes last. PlayNextSignUp can also go on with the learner who is already loaded.
 */
#include "profiles/older/sign_up_buttons.h"

#include <algorithm>

#include "core/languages/language_registry.h"
#include "core/learner/player.h"
#include "core/navigation/loading_overlay.h"
#include "core/save/save_system.h"
#include "engine/audio/audio_source.h"
#include "engine/base/digest.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/single.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "profiles/older/sign_up_rules.h"
#include "profiles/opening/profile_rules.h"
#include "profiles/opening/voice_prompt.h"
#include "profiles/opening/warnings.h"
#include "profiles/photo/photo_files.h"

namespace rilobix {
namespace {

constexpr std::string_view kBadLogin = "Username and/or Password are not valid!";

}  // namespace

void SignUpButton::describe(Type<SignUpButton>& type) {
  type.field("AvailableLanguage", &SignUpButton::AvailableLanguage)
      .field("Loading", &SignUpButton::Loading)
      .field("sceneName", &SignUpButton::sceneName)
      .field("pwd", &SignUpButton::pwd)
      .field("warning", &SignUpButton::warning)
      .field("reponsePWD", &SignUpButton::reponsePWD)
      .operation("Clicked", &SignUpButton::Clicked)
      .operation("PlayAudio", &SignUpButton::PlayAudio);
}

// PlayAudio depends on the source added here, so no prompt can be played before the start. An
// object without a button is accepted; its clicks must then arrive through the described
// operations.
void SignUpButton::on_start() {
  adSource = object().add<AudioSource>();
  if (const auto button = object().get<Button>()) button->clicked.add(*this, [this] { Clicked(); });
}

bool SignUpButton::checkUser(std::string_view username) { return is_free_name(username); }

Routine SignUpButton::PlayAudio(std::string audiofile) {
  log::info("Selected language: {}", Player::self()->languageApp);
  return play_prompt(adSource, std::move(audiofile));
}

bool SignUpButton::has_language() {
  if (!Player::self()->languageApp.empty()) return true;
  log::info("Not found");
  start_routine(PlayAudio(kChooseALanguagePrompt));
  return false;
}

// A missing language and one that is not on the list get different prompts, and at most one of
// them plays. With "FR" chosen and "fr" listed, ignoring_case accepts and exact refuses. An empty
// AvailableLanguage refuses every choice.
bool SignUpButton::offers_language(Match match) {
  if (!has_language()) return false;
  const std::string& chosen = Player::self()->languageApp;
  const bool offered = std::ranges::any_of(AvailableLanguage, [&](const Language& each) {
    return match == Match::exact ? each->identifier == chosen
                                 : text::equal_ignoring_case(each->identifier, chosen);
  });
  if (!offered) start_routine(PlayAudio("en_Rilo_this_language_is_not_available"));
  return offered;
}

// The order picks the message: a slash or dots get their specific text before the general test for
// a usable name, and the stored names are searched only for a name that passed both. Success also
// wipes the warning of an earlier attempt.
bool SignUpButton::accepts_name(std::string_view name) {
  if (name_fault(name) == warning_reason::name_has_a_slash_or_dots) {
    refuse(R"(A name cannot contain "/" or "\", nor be "." or "..".)");
  } else if (!is_usable_profile_name(name)) {
    refuse("Please add a username");
  } else if (!checkUser(name)) {
    refuse("username already taken");
  } else {
    warning->set_text("");
    return true;
  }
  return false;
}

// Returns false without making the learner if there is no scene to go to; the interface language
// may have been set by then. Nothing is written to disk, so the caller has to save.
bool SignUpButton::create_learner(std::string name) {
  Player& player = *Player::self();
  if (const Language language = LanguageRegistry::named(player.languageApp))
    LanguageSettings::set_actualLanguage(language);
  log::info("Lang found: {}", player.languageApp);
  if (sceneName.empty()) {
    log::info("Il faut SOIT le nom du scene");
    return false;
  }
  finish_sign_up(player, std::move(name), sceneName);
  // Has to follow finish_sign_up, which settles the answer field itself and would overwrite the
  // digest. Without an answer label, whatever finish_sign_up left there stays.
  if (reponsePWD) player.reponsePWD = sha256(reponsePWD->text());
  return true;
}

void SignUpButton::refuse(std::string_view message) {
  warning->set_text(message);
  warning->color = kWarningRed;
}

// The green comes from the markup in the text, so the label's own colour, perhaps still red from
// refuse, is left alone.
void SignUpButton::show_tick() {
  warning->set_text("<color=green>✓</color>");
  warning->set_alignment(Alignment::center);
}

// A Loading object, when set, must carry the overlay component, because the result is dereferenced
// without a test.
LoadingScreenBarSystem& SignUpButton::overlay() const {
  return Loading ? *Loading->get<LoadingScreenBarSystem>() : *LoadingScreenBarSystem::self();
}

void PlayNextIfFR::describe(Type<PlayNextIfFR>& type) {
  // ClickedOnSignUp has two overloads, so its bare address would be ambiguous; the lambda settles
  // on the one that takes just a name.
  type.base<SignUpButton>()
      .field("prenom", &PlayNextIfFR::prenom)
      .operation("ClickedOnSignUp", [](PlayNextIfFR& self, std::string name) { self.ClickedOnSignUp(name); });
}

Ref<PlayNextIfFR> PlayNextIfFR::self() { return kept_instance<PlayNextIfFR>(); }

// The result is ignored, so a second button lives on and works, while self() keeps giving the
// first.
void PlayNextIfFR::on_create() { keep_if_first(*this); }

// An empty name is no error here: the old warning is cleared and nothing else happens.
void PlayNextIfFR::Clicked() {
  if (!offers_language(Match::exact)) return;
  if (!prenom || prenom->text().empty()) return warning->set_text("");
  if (accepts_name(prenom->text())) Next(prenom->text(), sha256(pwd->text()));
}

void PlayNextIfFR::ClickedOnSignUp(const std::string& username) {
  if (!offers_language(Match::ignoring_case)) return;
  // Empties the warning without a complaint, but leaves its colour red.
  if (username.empty()) return refuse("");
  if (!accepts_name(username)) return;
  log::info("sign up : {}", username);
  // create_learner fails without a scene, so the tick is shown only when there is one.
  if (!sceneName.empty()) show_tick();
  // Passes an empty string rather than the digest of one, since PlayNextSignUp::Next takes an
  // empty password field to mean that the profile has none.
  Next(username, "");
}

void PlayNextIfFR::ClickedOnSignUp(const std::string& username, std::string_view pass) {
  if (!offers_language(Match::ignoring_case)) return;
  if (username.empty() || pass.empty()) return refuse(kBadLogin);
  if (!accepts_name(username)) return;
  log::info("sign up : {}", username);
  Next(username, sha256(pass));
}

// The digest is written after create_learner, because finish_sign_up decides the password field
// too and would undo an earlier write. The save comes before the scene change, so the next scene
// starts from a stored profile.
void PlayNextIfFR::Next(const std::string& username, std::string password_digest) {
  if (!create_learner(username)) return;
  Player::self()->password = std::move(password_digest);
  SaveSystem::SavePlayer();
  overlay().loadingScreen(sceneName);
}

void PlayNextSignUp::describe(Type<PlayNextSignUp>& type) {
  type.base<SignUpButton>()
      .field("prenom", &PlayNextSignUp::prenom)
      .operation("ClickedOnSignUp", &PlayNextSignUp::ClickedOnSignUp);
}

Ref<PlayNextSignUp> PlayNextSignUp::self() { return kept_instance<PlayNextSignUp>(); }

void PlayNextSignUp::on_create() { keep_if_first(*this); }

// The name field decides the path. Shown or empty, it leads to the name check and a sign-up.
// Hidden but filled, it must equal the loaded learner's name exactly, and that learner must be
// stored, before the lesson resumes.
void PlayNextSignUp::Clicked() {
  if (!has_language()) return;
  Player& player = *Player::self();
  // A page with a single language imposes it over the learner's choice, though has_language above
  // still insists that some choice was made.
  if (AvailableLanguage.size() == 1) player.languageApp = AvailableLanguage.front()->identifier;
  if (!offers_language(Match::ignoring_case)) return;

  if (prenom->active_and_enabled() || prenom->text().empty()) {
    if (accepts_name(prenom->text())) sign_up();
  } else if (player.playerName == prenom->text() && player.is_stored()) {
    resume();
  } else {
    refuse(kBadLogin);
  }
}

void PlayNextSignUp::ClickedOnSignUp(const std::string& username) {
  if (!offers_language(Match::exact) || !accepts_name(username)) return;
  log::info("sign up : {}", username);
  resume();
}

// No password is written here, unlike in PlayNextIfFR::Next: the new learner has the one that
// finish_sign_up carried over from the live learner.
void PlayNextSignUp::sign_up() {
  if (!create_learner(prenom->text())) return;
  Player& player = *Player::self();
  // The photo page moves the file itself.
  if (!player.photo_de_Profil.empty()) {
    // The path is worked out again from the name the learner has now, since the old one may belong
    // to a temporary or former photo. If may_become_photo turns it down, the profile is saved with
    // no photo.
    const std::filesystem::path photo = SaveSystem::photo_file(player.playerName);
    player.photo_de_Profil = may_become_photo(player, photo) ? StoredText(photo.string()) : StoredText("");
  }
  SaveSystem::SavePlayer();
  overlay().loadingScreen2(sceneName);
}

// Opens the lesson recorded in the learner, not sceneName, which serves new sign-ups.
void PlayNextSignUp::resume() {
  show_tick();
  overlay().loadingScreen2(Player::self()->currentLecon);
}

// An empty name skips the file lookup and counts as an unknown profile. An unknown name and a
// wrong password give the same message. The password is compared by digest, and the live learner
// is replaced only after the comparison.
void PlayNextSignUp::Next(const std::string& username, std::string_view pass) {
  if (Player::self()->languageApp.absent()) return;
  const auto stored = username.empty() ? nullptr : SaveSystem::LoadDataByName(username);
  if (!stored || (!stored->password.empty() && stored->password != sha256(pass))) return refuse(kBadLogin);
  show_tick();
  Player::self()->LoadPlayerByName(username);
}

}  // namespace rilobix
