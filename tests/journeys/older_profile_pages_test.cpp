/*
 * Checks the older pages for choosing, making, deleting and unlocking profiles. Veterans are
 * stored with a password, a secret answer and some progress, and the tests then look at what is
 * loaded, what a new learner receives and whether the other files keep their exact content. After
 * each test the fixture looks through the log for the secrets and their digests.
 */
#include "core/learner/player.h"
#include "core/save/save_system.h"
#include "engine/audio/mixer.h"
#include "engine/base/digest.h"
#include "engine/base/files.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/image.h"
#include "profiles/older/form_fields.h"
#include "profiles/older/language_panel.h"
#include "profiles/older/profile_selector.h"
#include "profiles/older/sign_up_buttons.h"
#include "support/course_journey.h"
#include "support/http_server.h"

namespace rilobix {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;

constexpr const char* kPassword = "sésame-1";
// Six characters but eight bytes in UTF-8. It is accepted while five accented letters are refused,
// so the minimum is six and counts characters.
constexpr const char* kNewPassword = "sésamé";
constexpr const char* kAnswer = "Marie Curie";

class OlderPages : public CourseJourney {
 protected:
  // Sign-ups end in M50_L1. A scene with just the Bootstrap prefab takes its place, so no lesson
  // starts to play.
  OlderPages() { content.write("scenes/M50_L1.yaml", "objects: [{prefab: prefabs/Bootstrap}]"); }
  ~OlderPages() override {
    // This destructor runs before that of the base, while the log still exists, so the rule holds
    // for each test of this fixture. A digest counts as a leak too.
    for (const char* secret : {kPassword, kNewPassword, kAnswer}) {
      EXPECT_FALSE(logged.contains(secret));
      EXPECT_FALSE(logged.contains(sha256(secret)));
    }
  }

  // A learner with secrets and progress, of which nobody else may get anything.
  static void store_veteran(const std::string& name, const std::string& stamp = "_2026-03-01_09-00-01") {
    UserData learner = store_learner(name);
    // The stamp tells which learner is the latest; veterans stored without one of their own share
    // the same.
    learner.fileName = stamp;
    learner.password = sha256(kPassword);
    learner.questionPWD = "Which scientist?";
    learner.reponsePWD = sha256(kAnswer);
    learner.modules.push_back(std::make_shared<Module>("M1"));
    SaveSystem::SaveUserData(learner);
  }
  // The raw content of the file, so that a comparison notices a rewrite which the decoded fields
  // would not show.
  static std::string file_of(std::string_view name) { return files::read(SaveSystem::save_file(name)); }
};

TEST_F(OlderPages, TheSelectorLoadsTheLatestLearnerAndGoesOnWithTheChosenOne) {
  for (const char* name : {"Anna", "Ben", "Dan", "Eva"}) store_veteran(name);
  store_veteran("Chloé", "_2026-03-02_09-00-02");
  start("ProfileSelector");
  // Chloé's stamp is one day later than the one the four others share.
  EXPECT_EQ(Player::self()->playerName, "Chloé");
  EXPECT_EQ(component<Image>("Grid/Eva").color, component<Image>("Grid/Anna").color);

  tap("Grid/Ben");
  EXPECT_EQ(text_of("Current Name"), "Ben");
  screenshot("older_selector");
  tap("Go");
  wait_for_scene("Modules_Menu");
  EXPECT_EQ(Player::self()->stored_as, "Ben");
}

TEST_F(OlderPages, BothButtonsSignUpALearnerWhoInheritsNothing) {
  store_veteran("Anna.B");
  for (const std::string button : {"Login", "Go"}) {
    restart();
    start("ProfileSelector");
    // An old learner is chosen first, so her password, question and modules are loaded when the
    // new one is made. This is what must not be passed on.
    tap("Grid/Anna.B");
    const std::string before = file_of("Anna.B");
    tap("AddUser");
    tap("Ask");
    tap("Question");
    tap_text("Who is your favorite historical figure?");
    fill_in("Answer", kAnswer);
    Player::self()->photo_de_Profil = "any.png";
    // The first name differs from Anna.B in case alone and still counts as taken. The others are
    // blank or would lead out of the profile folder.
    for (const auto& [name, warning] :
         {std::pair{"anna.b", "username already taken"},
          {"  ", "Please add a username"},
          {"../Ben", R"(A name cannot contain "/" or "\", nor be "." or "..".)"}}) {
      fill_in("Name", name);
      tap(button);
      EXPECT_EQ(text_of("Message"), warning) << button;
    }
    screenshot("older_selector_sign_up");

    // The name contains the button, so the second round does not meet the profile of the first.
    fill_in("Name", "By " + button);
    tap(button);
    wait_for_scene("M50_L1");
    const UserData learner = saved("By " + button);
    // No password was entered, so it has to be empty and not that of Anna.B.
    EXPECT_EQ(learner.password, "");
    EXPECT_EQ(learner.questionPWD, "Who is your favorite historical figure?");
    EXPECT_EQ(learner.reponsePWD, sha256(kAnswer));
    EXPECT_THAT(learner.modules, IsEmpty());
    EXPECT_EQ(file_of("Anna.B"), before);
    EXPECT_EQ(EndEditNew::entered().Entered_UserSecurityQuestionResponce, sha256(kAnswer));
  }
}

TEST_F(OlderPages, TheSelectorsTilesFollowTheProfilesThroughDeletions) {
  for (const char* name : {"Anna", "Ben", "Chloé"}) store_veteran(name);
  start("ProfileSelector");
  tap("Edit");
  tap("Ben/Photo/Delete");
  // Declining has to leave the profile in place, before the loop confirms its deletions.
  tap("No");
  EXPECT_TRUE(SaveSystem::is_taken("Ben"));

  const UserSelectionMenu& page = component<UserSelectionMenu>("Page");
  // The second name is the tile chosen after the deletion. When Ben goes as the last profile,
  // AddUser is what remains.
  for (const auto& [name, then] : {std::pair{"Anna", "Ben"}, {"Chloé", "Ben"}, {"Ben", "AddUser"}}) {
    tap(fmt::format("{}/Photo/Delete", name));
    tap("Yes");
    EXPECT_FALSE(SaveSystem::is_taken(name));
    EXPECT_FALSE(is_shown(fmt::format("Grid/{}", name)));
    EXPECT_EQ(page.selectedUser->name(), then);
    EXPECT_EQ(page.users.size(), SaveSystem::stored_names().size());
  }

  // A start without profiles: there is no current learner to show, but signing up must still work.
  restart();
  start("ProfileSelector");
  EXPECT_FALSE(is_shown("Current Panel"));
  tap("AddUser");
  EXPECT_TRUE(can_tap("Name"));
}

TEST_F(OlderPages, ATileShowsAPictureFromTheWeb) {
  HttpServer server;
  // The picture is three pixels wide and two high, so a sprite of width 3 shows that it came from
  // this server.
  server.answer(HttpServer::Reply::text(encode_png(Bitmap(3, 2))));
  // The doubled braces are fmt's way to write a single one. The button hands its own tile, ".",
  // and the address to LoadImages.
  load(fmt::format(R"(objects:
  - {{name: Page, UserSelectionMenu: , userManager: }}
  - name: AddUser
    Image:
    Button: {{clicked: {{target: /Page, call: UserSelectionMenu.LoadImages, with: {{tile: ., fileName: "{}"}}}}}})",
                   server.url("me.png")));
  component<Button>("AddUser").clicked.raise();
  frames(2);
  EXPECT_EQ(component<Image>("AddUser").sprite->width(), 3);
}

TEST_F(OlderPages, AStoredProfileOpensOnlyWithItsPassword) {
  store_veteran("Anna");
  store_learner("Ben");
  start("ProfileSelector");
  const struct {
    const char *name, *password, *loaded;
  } kTries[] = {
      {"Ben", "any", "Ben"}, {"Anna", "", "Ben"}, {"Anna", "wrong", "Ben"}, {"Anna", kPassword, "Anna"}};
  // The order counts: Ben has no password and opens with whatever is given, and the two refused
  // tries for Anna must leave him loaded.
  for (const auto& [name, password, loaded] : kTries) {
    PlayNextSignUp::self()->Next(name, password);
    EXPECT_EQ(Player::self()->playerName, loaded);
  }
}

TEST_F(OlderPages, TheListChoosesOneEntryAndNeverSavesOverIt) {
  store_veteran("anna");
  store_veteran("jo.backup");
  start("ProfileList");
  const auto& panel = component<SetPlayerName>("Row");
  EXPECT_EQ(panel.currentValue, "anna");
  // Two entries, each 220 wide, stand before Add: 2 * 220 + 30 is 470, and the row is 110 + 440 +
  // 40, thus 590 wide.
  EXPECT_EQ(object("Row/Add").rect().anchored_position().x, 2 * 220 + 30);
  EXPECT_EQ(object("Row").rect().size().x, 110 + 2 * 220 + 40);

  tap("Refresh");
  // Ends on anna, so hers is the name that the refused save below would write to.
  for (const std::string name : {"jo.backup", "Add", "anna"}) {
    tap("Row/" + name);
    // Exactly the tapped entry may have its toggle on and its button coloured; the others must
    // have gone back to white.
    for (const std::string& other : panel.ValidateValue) {
      EXPECT_EQ(component<Toggle>("Toggle_" + other).is_on(), other == name);
      EXPECT_EQ(component<Button>("Row/" + other).colors.normal == kWhite, other != name);
    }
    EXPECT_EQ(Player::self()->playerName, name);
    EXPECT_EQ(is_shown("Forgot"), name != "Add");
  }

  const std::string before = file_of("anna");
  // Choosing in this list sets the name without loading the profile. A save now would put an empty
  // learner over anna's file, so it is refused and logged.
  EXPECT_FALSE(SaveSystem::SavePlayer());
  EXPECT_THAT(logged.take_errors(), HasSubstr("anna"));
  EXPECT_EQ(file_of("anna"), before);

  tap("Row/Add");
  tap("Sign Up");
  wait_for_scene("SignUpForm");
  // Add was the current name for a while, but no profile may be stored under it.
  EXPECT_THAT(SaveSystem::stored_names(), ElementsAre("anna", "jo.backup"));
}

TEST_F(OlderPages, APasswordChangesOnlyAfterThatProfilesAnswer) {
  store_veteran("anna");
  store_veteran("ben");
  start("ProfileList");
  tap("Forgot");
  // The stored digest is refused as an answer, because what is typed gets hashed before it is
  // compared. Reading the file is therefore not enough to answer.
  for (const auto& [answer, message] : {std::pair<std::string, std::string>{"", "please enter a text"},
                                        {"Einstein", "incorrect response"},
                                        {sha256(kAnswer), "incorrect response"}}) {
    fill_in("Answer", answer);
    tap("Check");
    EXPECT_EQ(text_of("Answer Panel/Message"), message);
  }
  screenshot("older_list");
  fill_in("Answer", kAnswer);
  tap("Check");

  for (const auto& [password, message] :
       {std::pair{"", "please enter your new password"}, {"ééééé", "your new password is too short"}}) {
    fill_in("Password", password);
    tap("Change");
    EXPECT_EQ(text_of("Password Panel/Message"), message);
  }
  fill_in("Password", kNewPassword);
  // The right answer was given for anna. With ben loaded instead, the same button must not change
  // his password.
  Player::self()->LoadPlayerByName("ben");
  tap("Change");
  EXPECT_EQ(saved("ben").password, sha256(kPassword));

  // Back with anna, the answer given before still counts and the change goes through.
  Player::self()->LoadPlayerByName("anna");
  tap("Change");
  EXPECT_EQ(saved("anna").password, sha256(kNewPassword));
  EXPECT_FALSE(is_shown("Password Panel"));
}

TEST_F(OlderPages, TheFormLeadsFromALanguageToANewProfile) {
  store_veteran("player");  // loaded at the start
  start("SignUpForm");
  EXPECT_EQ(component<RadioButtons>("Languages").currentValue, "en-GB");
  const std::string before = file_of("player");

  tap("ar-AL");
  tap("Go");
  EXPECT_THAT(mixer().played(), Contains("en_Rilo_this_language_is_not_available"));
  tap("es-ES");
  wait_for_text("Nombre");
  EXPECT_EQ(LanguageSettings::actualLanguage()->identifier, "es-ES");
  EXPECT_EQ(LanguageSettings::defaultLanguage()->identifier, "fr-FR") << "or no dialogue would be dubbed";
  wait_until("the hint", [] { return !text_of("Name/Viewport/Placeholder").empty(); });
  // A full match, so the hint shows a single capital letter at this moment.
  EXPECT_THAT(text_of("Name/Viewport/Placeholder"), MatchesRegex("[A-Z]"));
  EXPECT_THAT(mixer().played(), Contains("File3_Bix_es-ES"));

  // Differs from the stored "player" in case alone, which is enough to be taken.
  fill_in("Name", "PLAYER");
  press(Key::kTab);
  type(kPassword);
  press(Key::kTab);
  type(kAnswer);
  tap("Go");
  EXPECT_EQ(text_of("WarningText"), "username already taken");
  screenshot("older_form");
  // Just the name is filled in again. The password and the answer typed before the warning have to
  // survive it, as the saved profile shows.
  fill_in("Name", "Inés");
  tap("Go");
  wait_for_scene("M50_L1");

  const UserData learner = saved("Inés");
  EXPECT_EQ(learner.languageApp, "es-ES");
  EXPECT_EQ(learner.password, sha256(kPassword));
  EXPECT_EQ(learner.reponsePWD, sha256(kAnswer));
  EXPECT_EQ(learner.questionPWD, "");
  EXPECT_THAT(learner.modules, IsEmpty());
  EXPECT_EQ(file_of("player"), before);
}

TEST_F(OlderPages, TheFormAsksForALanguageFirst) {
  start("SignUpForm");
  tap("Go");
  // The whole list of clips is compared, so nothing else may have been played.
  EXPECT_THAT(mixer().played(), ElementsAre("audio_Rec_Intro_"));

  tap("fr-FR");  // it has no clip for the first name
  // With no clip to wait for, the fields have to open within a second.
  wait_until(
      "the fields", [] { return can_tap("Password"); }, 1);
  // The hint grows to three letters and is empty again two seconds later. size() counts bytes,
  // which is the same for the letters A to Z.
  wait_until("the hint", [] { return text_of("Name/Viewport/Placeholder").size() == 3; });
  seconds(2);
  EXPECT_EQ(text_of("Name/Viewport/Placeholder"), "");
}

}  // namespace
}  // namespace rilobix
