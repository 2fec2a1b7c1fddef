/*
 * Exercises single pages built from older components: module buttons, the title page, menu
 * helpers, a note that closes itself, a media page with karaoke and dubbing, and a face animated
 * from a file. The tests open a page by name or through a learner whose stored place is that page,
 * then use its controls and read the result from the components, the mixer, the clock or the log.
 */
#include <cmath>

#include "core/learner/player.h"
#include "core/persistent/persistent_layer.h"
#include "core/save/save_system.h"
#include "engine/audio/mixer.h"
#include "engine/base/clock.h"
#include "engine/base/text.h"
#include "engine/render/world/mesh_renderer.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scenes.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/video/video_player.h"
#include "support/course_journey.h"

namespace rilobix {
namespace {

using OlderPieces = CourseJourney;

TEST_F(OlderPieces, ModuleButtonsShowProgressAndOpenTheirMenus) {
  UserData learner = store_learner("Zoé");
  for (const auto& [id, score] : {std::pair("M1", 0.0f), {"M2", 0.5f}}) {
    learner.modules.push_back(std::make_shared<Module>(id));
    learner.modules.back()->score = score;
  }
  // The modules were added to the returned copy after the profile had been stored, so it is saved
  // once more.
  SaveSystem::SaveUserData(learner);
  start();
  launch_learner("Zoé");
  scenes().load("Navigation");
  wait_for_scene("Navigation");
  screenshot("navigation");

  // A button's place counts from one, so the first button follows the second record.
  for (const auto& [button, sprite] : {std::pair("Module (1)", "star_full"), {"Module (2)", "star_empty"}})
    EXPECT_EQ(component<Image>(button).sprite->name, sprite) << button;
  // Module (2) looks for a third record, finds none and shows an empty star, but its menu opens
  // all the same.
  tap("Module (2)");
  wait_for_scene("M2_MenuScene");
  EXPECT_EQ(saved("Zoé").currentLecon, "M2_MenuScene");
}

TEST_F(OlderPieces, TitlePageButtonsPlayRestartAndQuit) {
  start("Navigation");
  EXPECT_EQ(lifecycle().target_frame_rate, 30);
  const float turn = to_euler(object("Spinner").local_rotation()).z;
  seconds(0.5);
  // 45 degrees in half a second is a turn of 90 degrees a second.
  EXPECT_NEAR(to_euler(object("Spinner").local_rotation()).z - turn, 45, 3) << "degrees a second";

  // The title is altered so that its old text can come back only with a newly loaded page; without
  // this the wait would end at once.
  component<Label>("Title").set_text("Changed");
  tap("Restart");
  wait_until("the page is new", [] { return text_of("Title") == "Navigation"; });

  tap("Play");
  wait_for_scene(scenes().name_at(0));
  EXPECT_TRUE(object("General").active()) << "it outlives its scene";
  // Loading the page again brings a second General beside the one that stayed alive. After two
  // frames just one may be left.
  scenes().load("Navigation");
  wait_for_scene("Navigation");
  frames(2);
  EXPECT_EQ(find_components<General>().size(), 1) << "the first copy stays";

  // Either button ends the app, so the second one needs a start of its own.
  for (const char* button : {"Quit", "Close"}) {
    start("Navigation");
    tap(button);
    frames(2);
    EXPECT_TRUE(lifecycle().has_quit()) << button;
  }
}

TEST_F(OlderPieces, HelpersOfTheMenusAnswerTheirButtons) {
  // The learner's stored place is the Helpers page, so launching her leads straight there in
  // Spanish.
  store_learner("Zoé", "Helpers", "es-ES");
  start();
  launch_learner("Zoé");
  wait_for_scene("Helpers");
  EXPECT_EQ(text_of("Greeting"), "¡Hola!") << "in the learner's language";
  screenshot("helpers");

  for (const auto& [code, word] : {std::pair("en-US", "Given name"), {"ru-RU", "Имя"}, {"fr-FR", "Prénom"}}) {
    tap(code);
    EXPECT_EQ(text_of("Word"), word) << code;
  }

  drag_by("Volume/Handle Area/Handle", {-200, 0});
  const float volume = component<Slider>("Volume").value();
  // Makes sure that the drag moved the handle before the volume is compared.
  ASSERT_LT(volume, 0.6f);
  // The slider is linear and the mixer counts in decibels: 0.5 would give about -6.
  EXPECT_NEAR(mixer().master_volume(), 20 * std::log10(volume), 0.01);

  tap("Empty");
  frames();
  ASSERT_EQ(object("Words").child_count(), 1);
  EXPECT_EQ(object("Words").child(0).name(), "Chat");

  tap("Close");
  EXPECT_FALSE(is_shown("Note"));

  tap("L2");
  wait_for_scene("M1_L2");
  // The line breaks matter: without them the L2 in a scene name such as M1_L2 would count as well.
  EXPECT_TRUE(text::contains(logged.text(), "\nL2\n")) << "the button that was pressed";
}

TEST_F(OlderPieces, TheNoteClosesItselfInGameTime) {
  start("Helpers");
  // Ten seconds pass with game time at zero and must not count. Afterwards the note closes between
  // 6.5 and 7.5 seconds of game time.
  app_clock().time_scale = 0;
  seconds(10);
  EXPECT_TRUE(is_shown("Note")) << "game time stands still";
  app_clock().time_scale = 1;
  seconds(6.5);
  EXPECT_TRUE(is_shown("Note"));
  seconds(1);
  EXPECT_FALSE(is_shown("Note"));
}

TEST_F(OlderPieces, MediaPageVideoKaraokeAndLeaving) {
  start("Media");
  tap("Play");
  seconds(1.2);
  const VideoPlayer& video = component<VideoPlayer>("Screen");
  EXPECT_TRUE(video.is_playing());
  // The screen has to show the very texture that the video player draws into.
  EXPECT_EQ(component<RawImage>("Screen").texture, video.texture());
  EXPECT_THAT(mixer().played(), testing::Contains("fanfare"));

  tap("Listen");
  // A few frames in, the green has reached the first syllable, so the closing tag stands in the
  // middle of the line. It moves to the end as the song goes on.
  frames(6);
  const std::string& sung = component<Label>("Sung").text();
  EXPECT_THAT(sung, testing::StartsWith("Rilo: <color=green> Bon"));
  EXPECT_THAT(sung, testing::EndsWith("aujourd'hui ?")) << "the rest is not coloured yet";
  wait_until("the whole line is green", [] {
    return component<Label>("Sung").text() ==
           "Rilo: <color=green> Bonjour, Bix ! Comment ça va aujourd'hui ?</color>";
  });
  screenshot("media");

  const Quat upright = object("Picture").local_rotation();
  drag_by("Picture", {0, 160});
  EXPECT_EQ(object("Picture").local_rotation(), upright) << "no drag reaches it";

  tap("Modules");
  wait_for_scene("Modules_Menu");
}

TEST_F(OlderPieces, TheDubbingSpeaksTheLearnersLanguageOrItsFirst) {
  // English has a clip of its own, with the ending _en. Spanish has none, so the clip without an
  // ending, the one of the first language, is played.
  for (const auto& [learner, language, clip] :
       {std::tuple("Zoé", "en-GB", "workshop_Rilo_dialogue1_bonjour_en"),
        {"Inés", "es-ES", "workshop_Rilo_dialogue1_bonjour"}}) {
    store_learner(learner, "Media", language);
    start();
    launch_learner(learner);
    wait_for_scene("Media");
    tap("Listen");
    frames(2);
    EXPECT_THAT(mixer().played(), testing::Contains(clip)) << language;
  }
}

TEST_F(OlderPieces, TheDevelopmentFacePlayerSmilesFromItsFile) {
  start("Performances");
  const auto& face = component<SkinnedMeshRenderer>("Rilo/Model/Body");
  // The file advances by frames and not by seconds, so the checks count frames: the smile is
  // strong after 40 and gone after 100.
  frames(40);  // a line of the file each
  EXPECT_GT(face.blend_shape_weight("smileMouth"), 60);
  EXPECT_GT(face.blend_shape_weight("raiseBrows"), 35);
  EXPECT_TRUE(logged.contains("Rilo : smileMouth"));
  frames(60);
  EXPECT_LT(face.blend_shape_weight("smileMouth"), 5) << "the file ends at ease";
}

}  // namespace
}  // namespace rilobix
