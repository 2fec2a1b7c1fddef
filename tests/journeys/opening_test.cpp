/*
 * Plays whole visits to the profile chooser, from sign-up and browsing to launching, deleting and
 * the test profile, by tapping and typing on named controls. Profiles that the chooser should list
 * are stored through SaveSystem before start() opens it, and seconds(), frames() and the wait
 * helpers let the app act between taps. Results are read from the screen, from the player in
 * memory and, through saved(), from the stored profile. Some journeys damage save files or fill
 * the disk on the way, so there the order of storing, starting and damaging is part of what they
 * check.
 */
#include <cmath>
#include <set>

#include "core/languages/language_asset.h"
#include "core/learner/player.h"
#include "core/save/save_system.h"
#include "core/save/stored_profiles.h"
#include "engine/audio/audio_source.h"
#include "engine/base/files.h"
#include "engine/base/settings.h"
#include "engine/render/texture.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"
#include "profiles/opening/launch_page.h"
#include "profiles/photo/photo_files.h"
#include "support/course_journey.h"
#include "support/folders.h"
#include "support/scripted_device.h"

namespace rilobix {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// The constructor writes the lesson scene before a journey begins, so that loading M50_L1 finds a
// scene with just the Bootstrap prefab and none of the lesson's own objects.
class Opening : public CourseJourney {
 protected:
  // These journeys end at the door of the first lesson.
  Opening() { content.write("scenes/M50_L1.yaml", "objects: [{prefab: prefabs/Bootstrap}]"); }

  // The picture is wider than tall, so its width is the longest side;
  // ShowsManyLearnersAndStartsAtTheLastOne relies on that when it compares the tile's texture
  // width with kLongestPhotoSide.
  static void write_photo(const std::filesystem::path& file) {
    files::write(file, encode_png(Bitmap(1024, 600, {40, 160, 160, 255})));
  }
};

TEST_F(Opening, RegistersInTheLanguageChosenOnThePage) {
  start();
  screenshot("opening_first_start");
  EXPECT_FALSE(is_shown("Profiles"));
  tap("Add");
  EXPECT_TRUE(shows_text("Your language"));
  screenshot("opening_register");

  // Whatever letter a translation starts with, it reads in its language's direction.
  const auto direction_of_label = [](std::string_view text) {
    for (const Ref<Label>& label : find_components<Label>()) {
      if (label->text() == text) return label->style().direction;
    }
    // Neither expectation below accepts from_text, so a label that is missing fails the check just
    // as one with the wrong direction does.
    return Direction::from_text;
  };
  tap("Right");
  EXPECT_TRUE(shows_text("Tu idioma"));
  EXPECT_EQ(direction_of_label("Tu idioma"), Direction::left_to_right);
  EXPECT_EQ(component<AudioSource>("Items/es").clip()->name, "es-ES10");
  tap("Right");
  tap("ar-TU");
  EXPECT_TRUE(shows_text("لغتك"));
  EXPECT_EQ(direction_of_label("لغتك"), Direction::right_to_left);
  // No name has been typed yet, so this tap registers nobody: the page stays open in Arabic for
  // the screenshot, and the second tap, after fill_in, creates the profile.
  tap("Register");
  screenshot("opening_register_arabic");

  // The sign-up finds its picture at this path. Registering must give it a place of its own, so at
  // the end the photo loads from the path in the profile and nothing is left here.
  write_photo(SaveSystem::ImageFileDestination());
  fill_in("Name", "ليلى");
  tap("Register");
  EXPECT_TRUE(is_shown("loading"));
  screenshot("loading");
  wait_for_scene("M50_L1");
  EXPECT_FALSE(is_shown("loading"));

  const UserData learner = saved("ليلى");
  EXPECT_EQ(learner.languageApp, "ar-TU");
  EXPECT_EQ(LanguageSettings::actualLanguage()->identifier, "ar-TU");
  EXPECT_EQ(learner.currentLecon, "M50_L1");
  // An exact time stamp can match only while the journey's clock is under the test's control; a
  // wait added to the steps above may change the expected seconds.
  EXPECT_EQ(learner.fileName, "_2026-03-14_10-00-14");
  EXPECT_TRUE(learner.latestUser);
  EXPECT_TRUE(load_photo(learner.photo_de_Profil.c_str()));
  EXPECT_FALSE(exists(SaveSystem::ImageFileDestination()));
}

TEST_F(Opening, ALaunchRegistersTheSessionLeftOpenHoweverLateThePageStarted) {
  UserData learner = store_learner("Zoé", "M50_L1");
  moduleHistory module;
  module.moduleName = "M1";
  // emplace() opens a session and the module makes it one in which something was played. The
  // launch must move it to the closed sessions: one entry in sessions and no currentSession.
  learner.currentSession.emplace().modulesPlayed.push_back(module);
  SaveSystem::SaveUserData(learner);
  load(scene_with_a_hidden_page(R"(newUserManager:
  LaunchPlayerButton: $launch
  registerNewUserButton: $register
  secondPage_UserProfilePicButton: $back
  userNameInputField: $name
  warning: $warning
  warningImage: $icon
children:
  - {prefab: prefabs/ui/text_button, name: Launch, id: launch}
  - {prefab: prefabs/ui/text_button, id: register, active: false}
  - {prefab: prefabs/ui/text_button, id: back, active: false}
  - {prefab: prefabs/ui/input_field, id: name, active: false}
  - {prefab: prefabs/ui/text, id: warning}
  - {prefab: prefabs/ui/icon, id: icon})"),
       "Opening Scene");
  // The page is loaded here without the chooser's tiles, so the selection that a tap on a tile
  // would make is set by hand, from a listing of the profile as just saved.
  StoredProfiles::selectedUserData() = std::make_shared<StoredProfiles::ListedProfile>(
      StoredProfiles::listing_of(*SaveSystem::LoadDataByName("Zoé")));
  // Two seconds pass while the page is still inactive, so its components start long after the
  // scene; frames() then lets them start before the tap on Launch.
  seconds(2);
  object("Page").set_active(true);
  frames();
  tap("Launch");
  wait_for_scene("M50_L1");
  EXPECT_THAT(saved("Zoé").sessions, SizeIs(1));
  EXPECT_FALSE(saved("Zoé").currentSession);
}

TEST_F(Opening, TheSignUpPhotoReplacesNoPhotoThatAnotherProfileNames) {
  const ScriptedDevice& device = scripted_device();
  UserData other = store_learner("Léo");
  // Léo's profile names the very file that a learner called Mia would get, although no Mia exists
  // yet. The new sign-up therefore collides with a photo in use, not with a taken name.
  other.photo_de_Profil = SaveSystem::photo_file("Mia").string();
  SaveSystem::SaveUserData(other);
  write_photo(SaveSystem::photo_file("Mia"));
  const std::string his = files::read(SaveSystem::photo_file("Mia"));
  start();
  tap("Add");
  choose_language("en-GB");
  // This picture differs in size and colour from the one already stored, so writing it over Léo's
  // would change the bytes compared below.
  files::write(SaveSystem::ImageFileDestination(), encode_png(Bitmap(600, 600, {200, 40, 40, 255})));
  fill_in("Name", "Mia");
  tap("Register");
  wait_for_scene("M50_L1");

  EXPECT_THAT(device.toasts, ElementsAre("This picture is another learner's photo."));
  // Comparing inside EXPECT_TRUE keeps a failure from printing two whole PNG files. The next check
  // shows that the profile is still created, merely without a photo.
  EXPECT_TRUE(files::read(SaveSystem::photo_file("Mia")) == his);
  EXPECT_TRUE(saved("Mia").photo_de_Profil.empty());
}

TEST_F(Opening, RefusesNamesThatCannotBeANewProfiles) {
  store_learner("Zoé");
  const std::string kEmpty = "Please type your first name.";
  const std::string kPath = R"(A name cannot contain "/" or "\", nor be "." or "..".)";
  const std::string kTaken = "This name is already taken.";
  // Only Zoé is stored, yet "Temporarry101" and ".listing" must be refused as taken too: these
  // names are reserved even when no learner bears them. Blanks alone count as an empty name.
  const std::pair<std::string, std::string> kCases[] = {
      {"", kEmpty},         {"  ", kEmpty},      {"..", kPath},   {".", kPath},
      {"../Léo", kPath},    {"Léo\\Zoé", kPath}, {"Zoé", kTaken}, {"Temporarry101", kTaken},
      {".listing", kTaken},
  };
  start();
  tap("Add");
  for (const auto& [name, warning] : kCases) {
    fill_in("Name", name);
    tap("Register");
    EXPECT_EQ(text_of("Warning"), warning) << name;
  }

  fill_in("Name", "/");
  tap("Register");
  // Typing needs the field focused and the caret behind the "/", since Backspace removes what
  // stands before the caret.
  tap("Name");
  press(Key::kEnd);
  std::vector<std::string> while_typing;
  // An empty entry clears the field, the others add to it. From "/" the field goes to "", "..",
  // "../x", "", "L" and "Léo". The path warning survives the two clearings, because an empty name
  // is not valid either, and goes at "L".
  for (const std::string_view keys : {"", "..", "/x", "", "L", "éo"}) {
    if (keys.empty()) {
      // size() counts bytes, and the texts cleared here, "/" and "../x", are ASCII, so one key
      // press per byte empties the field exactly.
      for (std::size_t left = text_of("Name").size(); left > 0; --left) press(Key::kBackspace);
    }
    type(keys);
    while_typing.push_back(text_of("Warning"));
    if (keys == "/x") screenshot("sign_up_name_with_dots");
  }
  EXPECT_THAT(while_typing, ElementsAre(kPath, kPath, kPath, kPath, "", ""))
      << "it goes once the name is valid";
  // The icon is hidden through its alpha, so the check reads the colour instead of asking whether
  // the object is shown.
  EXPECT_EQ(component<Image>("Warning Icon").color.a, 0);
  EXPECT_THAT(SaveSystem::stored_names(), ElementsAre("Zoé"));

  tap("Back");
  tap("Add");
  EXPECT_EQ(text_of("Warning"), "");
  EXPECT_EQ(text_of("Name"), "");
}

TEST_F(Opening, ASecondLearnerInheritsNothing) {
  UserData first = store_learner("Zoé", "Modules_Menu", "es-ES");
  first.password = first.reponsePWD = "digest";
  first.subOn = true;
  first.AudioSavingNumber = 4;
  first.modules.push_back(std::make_shared<Module>("M1"));
  SaveSystem::SaveUserData(first);
  start();
  // Zoé has to be launched and left first, so that her data has been the current player's when Léo
  // signs up; otherwise there would be nothing to inherit.
  launch_learner("Zoé");
  tap("Back");
  wait_for_scene("Opening Scene");
  register_learner("Léo");

  const UserData second = saved("Léo");
  // The joined text is empty only if both fields are.
  EXPECT_EQ(second.password + second.reponsePWD, "");
  EXPECT_FALSE(second.subOn);
  EXPECT_EQ(second.AudioSavingNumber, 0);
  EXPECT_THAT(second.modules, IsEmpty());
  // An empty list of sessions and an absent one are different states, and a new profile must have
  // the list.
  EXPECT_FALSE(second.sessions.absent());
  EXPECT_TRUE(second.latestUser);
  EXPECT_FALSE(saved("Zoé").latestUser);
  EXPECT_EQ(saved("Zoé").languageApp, "es-ES");
  EXPECT_EQ(saved("Zoé").modules.size(), 1);
}

TEST_F(Opening, BrowsingChangesNothingAndLaunchingAppliesTheChoice) {
  store_learner("Léo", "Modules_Menu", "ar-TU");
  start_in_the_menu_as("Zoé", "es-ES");
  tap("Back");
  wait_for_scene("Opening Scene");
  frames();
  // The copy is taken once the chooser has settled, so that whatever leaving the menu wrote is
  // already in it and later differences come from browsing.
  const std::string before = files::read(SaveSystem::save_file("Zoé"));

  tap("Continue");
  EXPECT_TRUE(shows_text("Tu idioma"));
  // This choice is dropped by Back, and so is the unfinished sign-up after it; neither may reach
  // Zoé's file or the player in memory.
  choose_language("ar-AL");
  tap("Back");
  tap("Add");
  choose_language("en-GB");
  tap("Register");
  tap("Back");
  EXPECT_THAT(SaveSystem::stored_names(), ElementsAre("Léo", "Zoé"));
  EXPECT_EQ(files::read(SaveSystem::save_file("Zoé")), before);
  EXPECT_EQ(Player::self()->languageApp, "es-ES");

  launch_learner("Léo");
  // Léo keeps his stored language although others were chosen on the pages before. The second
  // visit picks one on his own page and launches from there, and that choice is saved.
  EXPECT_EQ(saved("Léo").languageApp, "ar-TU");
  tap("Back");
  wait_for_scene("Opening Scene");
  tap("Continue");
  choose_language("en-GB");
  tap("Launch");
  wait_for_text("Choose a module");
  EXPECT_EQ(saved("Léo").languageApp, "en-GB");
}

// With the disk full from the start, the chooser's own writes (the tiles' colours) are refused before anybody
// plays: the learner who then plays is the one told, in their language, for long enough to read it.
TEST_F(Opening, ARefusedSaveIsToldToTheLearnerWhoseAnswersItHolds) {
  constexpr std::string_view kMessage =
      "Tus respuestas no se pueden guardar por ahora. Sigue jugando, la app lo volverá a intentar.";
  FullFileSystem disk(256 * 1024);
  if (!disk.holds(folders().data())) GTEST_SKIP() << disk.why_not();
  // Both profiles must be stored while there is still room; after leave_room(0) their own saves
  // would be refused.
  store_learner("Léo", "Modules_Menu", "es-ES");
  store_learner("Zoé");
  disk.leave_room(0);
  start();
  bool told = false;
  // One hundred steps of 0.05 make five seconds, looked at step by step so that a message shown
  // briefly is not missed. The French opening words are matched too, because the message may come
  // in another language before Léo plays.
  for (int frame = 0; frame < 100; ++frame) {
    seconds(0.05);
    told = told || shows_text("Tes réponses") || shows_text(kMessage);
  }
  EXPECT_FALSE(told) << "nobody plays yet";

  launch_learner("Léo");
  wait_for_text(kMessage);
  screenshot("saves_fail_spanish");
  seconds(5);
  EXPECT_TRUE(shows_text(kMessage)) << "long enough for a child to read";
  // The message must also leave without a tap.
  wait_until("the message goes", [&] { return !shows_text(kMessage); });
  EXPECT_THAT(logged.take_errors(), HasSubstr("No space left on device"));
}

// A tile's colour is chosen again at the next start, so a colour that the disk refuses is no answer to keep:
// kept, it would hold in memory a whole copy of each profile of a classroom that has no colour yet. What the
// disk refused of a learner's own stays held.
TEST_F(Opening, KeepsNoCopyOfAProfileWhoseTileColourTheDiskRefuses) {
  FullFileSystem disk(256 * 1024);
  if (!disk.holds(folders().data())) GTEST_SKIP() << disk.why_not();
  store_learner("Léo");
  UserData zoe = store_learner("Zoé");
  disk.leave_room(0);
  zoe.currentLecon = "M50_L1";
  // This refused save is Zoé's own data, so it stays held in memory, and LoadDataByName below
  // returns it with the new lesson. For Léo just the tile colour is refused, and nothing is held.
  EXPECT_FALSE(SaveSystem::SaveUserData(zoe));
  start();
  seconds(1);
  EXPECT_TRUE(shows_text("Léo"));
  EXPECT_TRUE(shows_text("Zoé"));
  EXPECT_FALSE(SaveSystem::holds_unwritten("Léo"));
  EXPECT_TRUE(SaveSystem::holds_unwritten("Zoé"));
  EXPECT_EQ(SaveSystem::LoadDataByName("Zoé")->currentLecon, "M50_L1");
  EXPECT_THAT(logged.take_errors(), HasSubstr("No space left on device"));
}

TEST_F(Opening, ShowsManyLearnersAndStartsAtTheLastOne) {
  // The last name contains markup characters and another is long, so the tiles in the screenshots
  // show how such names are drawn.
  for (const char* name : {"Amine", "Jean-Baptiste Emmanuel", "Léo", "Mia", "<b>Noé"}) store_learner(name);
  UserData last = store_learner("Zoé");
  last.latestUser = true;
  last.photo_de_Profil = SaveSystem::photo_file("Zoé").string();
  write_photo(SaveSystem::photo_file("Zoé"));
  SaveSystem::SaveUserData(last);
  start();

  EXPECT_EQ(text_of("Continue"), "Zoé");
  EXPECT_EQ(component<Image>("Content/Zoé").color.a, 1) << "the chosen tile's highlight";
  EXPECT_EQ(component<Image>("Content/Mia").color.a, 0);
  // The middle of Zoé's tile has to lie left of the list's right edge, which shows that the list
  // was scrolled to the chosen tile.
  EXPECT_LT(middle_of("Content/Zoé").x, object("Tiles").rect().world_bounds().max.x);
  EXPECT_EQ(object("Content/Zoé").in_children<RawImage>()->texture->width(), kLongestPhotoSide);
  EXPECT_NE(saved("Léo").color, saved("Mia").color);
  screenshot("opening_profiles");
  resize_window(1024, 768);
  screenshot("opening_profiles_1024");
  tap("Continue");
  screenshot("opening_launch_1024");
}

// White, of the name and of the silhouette of a learner without a photo, as WCAG measures it.
double contrast_with_white(const std::vector<float>& color) {
  // Colour channels are stored with a gamma curve and must be made linear before they are
  // weighted: 0.5 becomes about 0.214, whereas values up to 0.04045 are simply divided by 12.92.
  const auto linear = [](float channel) {
    return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  const double luminance = 0.2126 * linear(color[0]) + 0.7152 * linear(color[1]) + 0.0722 * linear(color[2]);
  // White has luminance 1, hence 1.05 above the line. White on white gives 1, white on black 21,
  // and a medium grey with luminance 0.214 about 3.98.
  return 1.05 / (luminance + 0.05);
}

TEST_F(Opening, TellsAClassroomOfThirtyApartByColour) {
  std::vector<std::string> names;
  // Two-digit numbers keep the names in the same order as text and as numbers, so 1, 15 and 30 are
  // the first, a middle and the last tile.
  for (int i = 1; i <= 30; ++i) names.push_back(fmt::format("Élève {:02}", i));
  for (const std::string& name : names) store_learner(name);
  start();
  std::set<std::vector<float>> colors;
  for (const std::string& name : names) {
    const std::vector<float> color = saved(name).color;
    // This has to stop the test on failure, because contrast_with_white reads three channels
    // without checking.
    ASSERT_EQ(color.size(), 3u) << name;
    // Grey needs a check of its own: at a contrast of about 3.98 it would pass the limit of 3
    // below.
    EXPECT_NE(color, std::vector<float>(3, 0.5f)) << name << " is grey";
    EXPECT_GE(contrast_with_white(color), 3) << name;
    colors.insert(color);
  }
  // The set drops equal colours, so the sizes agree only if no two learners share one.
  EXPECT_EQ(colors.size(), names.size());
  // Four tiles show at once: the first, some in the middle, and the last.
  for (const int shown : {1, 15, 30}) {
    tap(fmt::format("Content/Élève {:02}", shown));
    screenshot(fmt::format("opening_classroom_{:02}", shown));
  }
}

// The chooser keeps no profile whole, and a launch reads only the profile launched and the one that gives up
// the last-user flag: the others may even have become unreadable since they were listed.
TEST_F(Opening, ALaunchReadsAndWritesOnlyTheLaunchedProfileAndTheLastUser) {
  const std::vector<std::string> others = {"Amine", "Inès", "Mia", "Noé", "Sacha", "Yanis"};
  for (const std::string& name : others) store_learner(name);
  UserData last = store_learner("Zoé");
  last.latestUser = true;
  // Zoé's file is rewritten when she gives up the last-user flag; this value shows that the rest
  // of her profile survives that.
  last.currentTimeline = 3;
  SaveSystem::SaveUserData(last);
  store_learner("Léo", "Modules_Menu", "ar-TU");
  start();
  EXPECT_EQ(text_of("Continue"), "Zoé");

  // What a launch finds is the file as it is now, not as it was listed.
  UserData changed = saved("Léo");
  changed.currentLecon = "M1_L2";
  SaveSystem::SaveUserData(changed);
  // The files are spoiled after start() has listed them and before the launch. Had the launch
  // saved any of them again, the text would be gone.
  for (const std::string& name : others) files::write(SaveSystem::save_file(name), "no longer a profile");
  launch_learner("Léo");

  EXPECT_EQ(Player::self()->currentLecon, "M1_L2");
  EXPECT_TRUE(saved("Léo").latestUser);
  EXPECT_FALSE(saved("Zoé").latestUser);
  EXPECT_EQ(saved("Zoé").currentTimeline, 3);
  for (const std::string& name : others)
    EXPECT_EQ(files::read(SaveSystem::save_file(name)), "no longer a profile") << name;
}

TEST_F(Opening, ATilesDeleteButtonIsItsOwnChildAndNotAPartOfItsPhoto) {
  // The photo holds a button with the same tag, ahead of the delete button.
  content.write("prefabs/menus/profile_tile.yaml", R"(
rect: {size: [172, 212]}
Image: {sprite: ui/menus/tile_selected}
Button:
children:
  - prefab: prefabs/menus/avatar
    rect: {anchor: top, position: [0, -16]}
    children: [{prefab: prefabs/ui/icon_button, name: Badge, tag: deleteButton, rect: {size: 40}}]
  - {prefab: prefabs/ui/text, name: Caption, rect: {anchor: fill_bottom, size: [0, 50]}}
  - {prefab: prefabs/ui/icon_button, name: Delete, tag: deleteButton, active: false, rect: {anchor: top_right}})");
  store_learner("Léo");
  start();
  tap("Edit");
  // Delete starts inactive, so seeing it proves that Edit found the tile's direct child. A search
  // through the whole tile would meet Badge first, as the avatar stands ahead of it.
  EXPECT_TRUE(is_shown("Léo/Delete"));
  EXPECT_TRUE(object("Badge").active_in_hierarchy());
  tap("Léo/Delete");
  EXPECT_TRUE(is_shown("Yes"));
}

TEST_F(Opening, DeletesAProfileOnlyAfterAYes) {
  store_learner("Léo", "Modules_Menu", "ar-AL");
  store_learner("Zoé");
  start();
  EXPECT_FALSE(can_tap("Léo/Delete"));
  tap("Edit");
  screenshot("opening_edit_arabic");
  tap("Léo/Delete");
  screenshot("opening_delete_arabic");
  tap("No");
  // "No" ends the editing as well, which is why the loop below taps Edit again for each name.
  EXPECT_FALSE(can_tap("Léo/Delete"));
  EXPECT_TRUE(SaveSystem::is_taken("Léo"));

  for (const std::string name : {"Léo", "Zoé"}) {
    tap("Edit");
    tap(name + "/Delete");
    tap("Yes");
    EXPECT_FALSE(SaveSystem::is_taken(name));
    EXPECT_TRUE(is_shown("Deleting"));
    seconds(1.5);
    EXPECT_FALSE(is_shown("Deleting"));
    // Deleting the selected profile selects one that is left: Zoé after Léo, and nobody once both
    // are gone.
    EXPECT_EQ(text_of("Continue"), name == "Léo" ? "Zoé" : "");
  }
  EXPECT_FALSE(StoredProfiles::selectedUserData());
  EXPECT_FALSE(is_shown("Profiles"));
  // A deleted name is free again for a new profile.
  register_learner("Zoé");
}

TEST_F(Opening, AStaleResumePointLeadsToTheModuleList) {
  // No scene M7_L7 can be loaded, so the launch logs it and opens the module list. The timeline
  // belonged to that lost lesson and must be 0 once a module is opened.
  UserData learner = store_learner("Zoé", "M7_L7");
  learner.currentTimeline = 5;
  SaveSystem::SaveUserData(learner);
  start();
  launch_learner("Zoé");

  EXPECT_THAT(logged.take_errors(), HasSubstr("M7_L7"));
  EXPECT_EQ(scenes().active().name, "Modules_Menu");
  open_module("M1");
  EXPECT_EQ(saved("Zoé").currentTimeline, 0);
}

TEST_F(Opening, AProfileThatNoLongerLoadsIsNotLaunched) {
  store_learner("Zoé");
  start();
  tap("Continue");
  // The file is damaged after the tile has been listed and selected, so the failure shows up at
  // the launch itself. The page stays usable and the file is not removed.
  files::write(SaveSystem::save_file("Zoé"), "damaged");
  tap("Launch");
  seconds(1);

  EXPECT_THAT(logged.take_errors(), HasSubstr("Zoé"));
  EXPECT_TRUE(can_tap("Launch"));
  EXPECT_TRUE(shows_text("This profile cannot be opened."));
  EXPECT_THAT(SaveSystem::stored_names(), ElementsAre("Zoé"));
}

TEST_F(Opening, TheTestProfileTakesNoSecretOrUnsentSessionOfTheLearnerBefore) {
  UserData first = store_learner("Zoé");
  first.password = first.reponsePWD = "digest";
  first.questionPWD = "Who is your favorite actor, musician or artist?";
  first.modules.push_back(std::make_shared<Module>("M1"));
  first.oldPlayerModulesAndLessonsAndQuestionsScores.emplace_back("M1", 0.5f);
  first.sessions.push_back(gamePlaySession::open());
  first.currentSession = gamePlaySession::open();
  first.photo_de_Profil = SaveSystem::photo_file("Zoé").string();
  write_photo(SaveSystem::photo_file("Zoé"));
  SaveSystem::SaveUserData(first);
  start();
  launch_learner("Zoé");
  tap("Back");
  wait_for_scene("Opening Scene");
  // Going back closed the learner's records; these stand for any that a lesson left open.
  OpenRecords& open = *Player::self()->collector;
  open.currentSession = gamePlaySession::open();
  open.currentModule = moduleHistory::open();
  open.currentLessonHist = lessonHistory::open();
  object("Test").set_active(true);
  tap("Test");
  wait_for_scene("Modules_Menu");

  const UserData test = saved("test");
  EXPECT_EQ(test.password + test.questionPWD + test.reponsePWD, "");
  EXPECT_THAT(test.sessions, IsEmpty());
  EXPECT_FALSE(test.currentSession || test.currentModule || test.currentLessonHist);
  // Modules and old scores are carried over on purpose, unlike secrets, sessions and the photo.
  EXPECT_EQ(test.modules.size(), 1);
  ASSERT_EQ(test.oldPlayerModulesAndLessonsAndQuestionsScores.size(), 1) << "what the server has already";
  EXPECT_EQ(test.oldPlayerModulesAndLessonsAndQuestionsScores[0].name, "M1");
  EXPECT_EQ(test.photo_de_Profil, "");
  EXPECT_THAT(saved("Zoé").sessions, testing::Not(IsEmpty()));
}

TEST_F(Opening, TheTestButtonReplacesTheTestProfileOnlyWhenToldTo) {
  store_learner("test", "M1_MenuScene");
  // The pass without overwriting comes first, while the stored profile still has its lesson, and
  // opens M1_MenuScene. The second pass replaces the profile and starts in the module list.
  for (const bool overwrite : {false, true}) {
    restart();
    start();
    object("Test").set_active(true);
    // The page object exists only after start(), and the flag has to be set before the tap that
    // reads it.
    newUserManager::self()->overWriteTheLastTestPlayerData = overwrite;
    tap("Test");
    wait_for_scene(overwrite ? "Modules_Menu" : "M1_MenuScene");
    EXPECT_EQ(saved("test").currentLecon, scenes().active().name);
  }
}

}  // namespace
}  // namespace rilobix
