/*
 * Runs the page that registers a learner under a typed name, launches the selected one, or enters
 * a fixed test profile. Each path first settles the live learner and then loads a scene: sceneName
 * after a registration, the learner's currentLecon otherwise. Refusals show a label and an image
 * through warn, except a missing language, which is spoken. on_start must run first, as it
 * connects the buttons and adds the audio source.
 */
#include "profiles/opening/launch_page.h"

#include "core/helpers/delays.h"
#include "core/languages/language_chooser.h"
#include "core/languages/translated_label.h"
#include "core/learner/player.h"
#include "core/lesson/lesson_driver.h"
#include "core/navigation/loading_overlay.h"
#include "core/save/save_system.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/scene/single.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/image.h"
#include "profiles/opening/profile_rules.h"
#include "profiles/opening/voice_prompt.h"
#include "profiles/photo/photo_files.h"
#include "profiles/profiles_state.h"

namespace rilobix {
namespace {

constexpr int kLongestName = 100;
constexpr const char* kTestProfile = "test";

// The log is muted for as long as the Silence object exists. It is kept in the shared profiles
// state rather than in the page. Resetting first ends an earlier muting, which is all that turning
// the log on takes.
void switch_log(bool on) {
  std::optional<ProfilesState::Silence>& silence = profiles_state().silence;
  silence.reset();
  if (!on) silence.emplace();
}

// Turns the live learner into the test profile and writes it over the stored one. Only the fields
// listed below are blanked; the rest, such as currentLecon, stays, and launchTestingPlayer then
// opens that lesson.
void become_test_profile(Player& player) {
  // A learner who already is the test profile keeps the photo, password and sessions, which are
  // its own.
  if (player.playerName != kTestProfile) {
    // These are the other learner's alone: deleting the test profile would take the photo along, its file
    // would carry the other's password and recovery answer, and the sessions would reach the server again
    // under the test name.
    const Profile blank;
    player.photo_de_Profil = blank.photo_de_Profil;
    player.latestUser = blank.latestUser;
    player.password = blank.password;
    player.questionPWD = blank.questionPWD;
    player.reponsePWD = blank.reponsePWD;
    player.sessions = blank.sessions;
    player.collector->currentSession.reset();
    player.collector->currentModule.reset();
    player.collector->currentLessonHist.reset();
  }
  player.playerName = kTestProfile;
  player.fileName = new_session_stamp();
  SaveSystem::overwrite_with(player);
}

}  // namespace

void newUserManager::describe(Type<newUserManager>& type) {
  using Self = newUserManager;
  type.field("debugORnot", &Self::debugORnot)
      .field("secondPage", &Self::secondPage)
      .field("MainPage", &Self::MainPage)
      .field("LaunchPlayerButton", &Self::LaunchPlayerButton)
      .field("registerNewUserButton", &Self::registerNewUserButton)
      .field("secondPage_UserProfilePicButton", &Self::secondPage_UserProfilePicButton)
      .field("testPlayerBtn", &Self::testPlayerBtn)
      .field("userNameInputField", &Self::userNameInputField)
      .field("warning", &Self::warning)
      .field("warningImage", &Self::warningImage)
      .field("warning_script", &Self::warning_script)
      .field("SelectedLanguage", &Self::SelectedLanguage)
      .field("language_chooser", &Self::language_chooser)
      .field("sceneName", &Self::sceneName)
      .field("overWriteTheLastTestPlayerData", &Self::overWriteTheLastTestPlayerData)
      .operation("registerNewUser", &Self::registerNewUser)
      .operation("launchTestingPlayer", &Self::launchTestingPlayer)
      .operation("PlayAudio", &Self::PlayAudio)
      .operation("resetUserNamInuptField", &Self::resetUserNamInuptField);
}

Ref<newUserManager> newUserManager::self() { return kept_instance<newUserManager>(); }

bool newUserManager::doesUserExist(std::string_view name) { return SaveSystem::is_taken(name); }

void newUserManager::on_enable() { kept_instance<newUserManager>() = this; }

void newUserManager::on_start() {
  switch_log(debugORnot);
  adSource = object().add<AudioSource>();
  registerNewUserButton->clicked.set(*this, [this] { registerNewUser(); });
  LaunchPlayerButton->clicked.set(*this, [this] { start_task(LaunchPlayerFunction()); });
  // The temporary photo is meant for a registration, where Next adopts it, so a launch drops it.
  LaunchPlayerButton->clicked.add(SaveSystem::deleteTheTemporaryImage);
  // Those who listen to the launch rather than to the button come last, whenever they subscribed.
  LaunchPlayerButton->clicked.add(*this, [] { StoredProfiles::launch_tapped().raise(); });
  secondPage_UserProfilePicButton->clicked.add(*this, [this] { return_to_main_page(); });
  if (testPlayerBtn) testPlayerBtn->clicked.add(*this, [this] { launchTestingPlayer(); });
  userNameInputField->limit = kLongestName;
  userNameInputField->changed.add(*this, [this](const std::string& name) {
    // Checked at each change of the text: a warning goes away as soon as the name has no fault,
    // without waiting for another tap.
    if (!name_fault(name)) clear_warning();
  });
}

// Drops the typed name, the warning and the temporary photo, so that a registration broken off
// here leaves nothing behind for the next one.
void newUserManager::return_to_main_page() {
  MainPage->set_active(true);
  secondPage->set_active(false);
  resetUserNamInuptField();
  clear_warning();
  SaveSystem::deleteTheTemporaryImage();
}

void newUserManager::resetUserNamInuptField() { userNameInputField->set_text(""); }

// Without a choice in the chooser, the SelectedLanguage already held stays in force.
void newUserManager::take_chosen_language() {
  if (language_chooser && language_chooser->selectedDialect)
    SelectedLanguage = language_chooser->selectedDialect;
}

// With no language selected, the learner keeps their own. Callers run this after making or loading
// the learner, so that the selection wins over the language found there.
void newUserManager::apply_language(Player& player) const {
  if (!SelectedLanguage) return;
  player.languageApp = SelectedLanguage->identifier;
  LanguageSettings::set_actualLanguage(SelectedLanguage);
}

// Language is checked before the name, and an identifier that is empty counts as no language. The
// live learner is untouched until both checks have passed.
void newUserManager::registerNewUser() {
  take_chosen_language();
  clear_warning();
  if (!SelectedLanguage || SelectedLanguage->identifier.empty()) {
    log::info("Not found");
    start_routine(PlayAudio(kChooseALanguagePrompt));
  } else if (const auto fault = name_fault(userNameInputField->text())) {
    warn(*fault);
  } else {
    Next();
  }
}

void newUserManager::Next() {
  log::info("Lang found: {}", SelectedLanguage->identifier);
  // Tested before the learner is replaced, so a page without a scene changes nothing.
  if (sceneName.empty()) return;
  Player& player = *Player::self();
  // The language and photo are written into the new learner, so they must come after this call.
  // SetAsTheLastUser comes after them and receives the learner with both in place.
  become_new_learner(player, userNameInputField->text(), sceneName);
  apply_language(player);
  adopt_temporary_photo(player);
  SetAsTheLastUser(player);
  LoadingScreenBarSystem::self()->loadingScreen2(sceneName);
}

// With no selection, or a selected profile that has no language, it ends without a message. A
// profile that fails to load ends in a warning, before it is made the last user and before any
// scene change.
Task newUserManager::LaunchPlayerFunction() {
  const auto selected = StoredProfiles::selectedUserData();
  if (!selected || selected->languageApp.absent()) co_return;
  take_chosen_language();
  clear_warning();
  const Ref<Player> player = Player::self();
  if (!player->LoadPlayerByName(selected->playerName))
    co_return warn(warning_reason::profile_cannot_be_opened);
  // Set after the load, so that this session has its own stamp instead of the one that came with
  // the stored profile.
  player->fileName = new_session_stamp();
  apply_language(*player);
  SetAsTheLastUser(*player);

  // The overlay goes up before the wait, so the page is already covered while the others run.
  LoadingScreenBarSystem::self()->Show();
  // The click's other listeners and those of the launch run meanwhile, and find the learner loaded.
  co_await Extensions::Delay(0.001);
  LoadingScreenBarSystem::self()->loadingScreen2(player->currentLecon);
}

// The test profile is built anew if the page asks for that or none is stored; otherwise the stored
// one is loaded. For example, with the overwrite flag off and a stored "test", the profile
// continues where it stood.
void newUserManager::launchTestingPlayer() {
  Player& player = *Player::self();
  if (overWriteTheLastTestPlayerData || !doesUserExist(kTestProfile)) {
    become_test_profile(player);
  } else if (!player.LoadPlayerByName(kTestProfile)) {
    return warn(warning_reason::profile_cannot_be_opened);
  }
  // Sent once the learner has been switched, so that a driver already present acts on the test
  // profile. Having no driver is fine.
  if (const auto stepper = LessonDriver::current()) stepper->object().send_message("SetCurrentTimeline");
  LoadingScreenBarSystem::self()->loadingScreen2(player.currentLecon);
}

Routine newUserManager::PlayAudio(std::string clip_path) {
  return play_prompt(adSource, std::move(clip_path));
}

// One name serves the log, the translated label and the choice of sprite, so a new reason needs a
// name that both lookups know.
void newUserManager::warn(warning_reason reason) {
  log::info("{}", name_of(reason));
  TranslatedLabel::write(*warning, std::string(name_of(reason)));
  warning->color = kWarningRed;
  warningImage->sprite = warning_script->getWarningSprite(name_of(reason));
  warningImage->color.a = 1;
}

// The image is hidden by its alpha alone: it stays active and keeps its last sprite until warn
// sets the alpha back to 1.
void newUserManager::clear_warning() {
  TranslatedLabel::write(*warning, "");
  warningImage->color.a = 0;
}

}  // namespace rilobix
