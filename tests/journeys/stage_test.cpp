
/*
 * Watches scenes in which animated characters talk and checks them by numbers: blend shape
 * weights, bone positions, shadows, clips played and pixels that changed between two screenshots.
 * The tests wait for a subtitle or a timeline to reach a certain point, then measure over some
 * frames, because a talking mouth opens and closes and a single reading proves little. Others
 * replace content files with damaged ones before the scene starts and expect the show to go on
 * with one log entry for each fault.
 */
#include <algorithm>

#include "engine/audio/mixer.h"
#include "engine/base/text.h"
#include "engine/render/world/flat_shapes.h"
#include "engine/render/world/mesh_renderer.h"
#include "engine/render/world/world_picture.h"
#include "engine/timeline/director.h"
#include "support/journey.h"

namespace rilobix {
namespace {

class StageJourney : public Journey {
 protected:
  static float weight(const std::string& character, std::string_view shape) {
    return component<SkinnedMeshRenderer>(character + "/Model/Body").blend_shape_weight(shape);
  }

  // The least and the most of a measure over some frames.
  std::pair<float, float> range_of(const std::function<float()>& measure, int frame_count = 60) {
    std::vector<float> values;
    // Measures first and then runs a frame, so the present state is included. frame_count must be
    // at least 1, as the minimum of an empty range is undefined.
    for (int i = 0; i < frame_count; ++i, frames()) values.push_back(measure());
    return {std::ranges::min(values), std::ranges::max(values)};
  }

  static int differing_pixels(const Bitmap& a, const Bitmap& b, int x, int y, int width, int height) {
    const Bitmap part_a = a.cropped(x, y, width, height), part_b = b.cropped(x, y, width, height);
    int count = 0;
    for (std::size_t i = 0; i < part_a.pixels().size(); ++i)
      count += part_a.pixels()[i] != part_b.pixels()[i];
    return count;
  }
};

TEST_F(StageJourney, TheMascotsTalkInTurnBesideAVideo) {
  start("Stage");
  wait_for_text("Bonjour, Bix");
  // The mouth must both open beyond 35 and fall below 25 within the frames measured; a mouth stuck
  // open would meet only the first.
  const auto [rilo_least, rilo_most] = range_of([] { return weight("Rilo", "openMouth"); });
  EXPECT_GT(rilo_most, 35);
  EXPECT_LT(rilo_least, 25);
  // The listener keeps the mouth shut and smiles. In the next line of the dialogue the roles
  // change over.
  EXPECT_EQ(weight("Bix", "openMouth"), 0);
  EXPECT_GT(weight("Bix", "smileMouth"), 50);
  const Bitmap first = screenshot("stage_rilo");

  wait_for_text("Regarde la vidéo");
  EXPECT_GT(range_of([] { return weight("Bix", "openMouth"); }).second, 35);
  EXPECT_EQ(weight("Rilo", "openMouth"), 0);
  const Bitmap second = screenshot("stage_bix");
  // The areas are given in pixels of a 1280 x 720 window, the last ending at 980 + 300 = 1280, so
  // both pictures are taken before the window is resized.
  EXPECT_GT(differing_pixels(first, second, 0, 200, 300, 400), 5000) << "Rilo";
  EXPECT_GT(differing_pixels(first, second, 400, 150, 480, 280), 1000) << "the video";
  EXPECT_GT(differing_pixels(first, second, 980, 200, 300, 400), 5000) << "Bix";
  resize_window(1024, 768);
  screenshot("stage_4x3");
  resize_window(1920, 1080);
  screenshot("stage_1080");
  resize_window(1280, 720);

  wait_until("the dialogue ends", [] { return !component<Director>("Dialogue").is_playing(); });
  seconds(1);
  EXPECT_LT(weight("Bix", "openMouth"), 8);
  EXPECT_EQ(weight("Bix", "smileMouth"), 0);
  // Over 300 frames the eyes must have been fully open and fully closed, so at least one whole
  // blink falls into them.
  EXPECT_EQ(range_of([] { return weight("Bix", "closeEyes"); }, 300), std::pair(0.0f, 100.0f));

  // Without this the clips of the first run would satisfy the check on the replay.
  mixer().forget_played();
  tap("Replay");
  wait_for_text("Bonjour, Bix");
  EXPECT_THAT(mixer().played(), testing::Contains(testing::HasSubstr("_Rilo_")));
}

TEST_F(StageJourney, TheDialogueGoesOnWithoutADamagedMascotOrMotion) {
  // The damaged files must be in place before the scene starts and loads them: one holds text
  // instead of a model, the other is empty.
  content.write("Models/Rilo.glb", "glTF, or so it says");
  content.write("Animations/talking_explaining.glb", "");
  start("Stage");
  wait_for_text("Regarde la vidéo");
  EXPECT_GT(range_of([] { return weight("Bix", "openMouth"); }).second, 35);
  screenshot("stage_damaged");
  std::vector<WorldItem> shadows;
  for (const char* character : {"Rilo", "Bix"}) component<BlobShadow>(character).collect(shadows);
  // Without a model a character adds no shadow to the list, so the only one is Bix's.
  EXPECT_EQ(shadows.size(), 1u) << "Rilo has no model to cast one";
  EXPECT_THAT(
      text::lines(logged.take_errors()),
      testing::ElementsAre(testing::HasSubstr("Rilo.glb"), testing::HasSubstr("talking_explaining.glb")));
}

TEST_F(StageJourney, ADamagedVideoOrTimelineOrAMissingLineIsLoggedOnceAndTheSceneGoesOn) {
  content.write("voices/workshop_dialogue.yaml", R"(
tracks:
- type: DialogueTrack
  text: voices/talks_fr
  clips:
  - {start: 0.4, duration: 2.9, talk: workshop_dialogue, line: 7}
  - {start: 3.6, duration: 3.9, talk: workshop_dialogue, line: 1}
)");
  start("Stage");
  wait_for_text("Regarde la vidéo");
  wait_until("the dialogue ends", [] { return !component<Director>("Dialogue").is_playing(); });
  tap("Replay");
  wait_until("the dialogue ends again", [] { return !component<Director>("Dialogue").is_playing(); });
  // The dialogue has run twice by now, but the missing line may be reported only for the first
  // run.
  EXPECT_EQ(logged.count("no line 7 of the talk \"workshop_dialogue\""), 1);

  content.write("videos/balloon.mp4", "not a video at all");
  content.write("voices/workshop_dialogue.yaml", "tracks: [oops");
  restart();
  start("Stage");
  seconds(1);
  tap("Replay");
  seconds(1);
  EXPECT_THAT(text::lines(logged.take_errors()),
              testing::UnorderedElementsAre(testing::HasSubstr("workshop_dialogue.yaml:1"),
                                            testing::HasSubstr("balloon.mp4")));
}

TEST_F(StageJourney, RecordingsAndABlendShapeTrackMoveThreeCharacters) {
  start("Performances");
  const auto hand_height = [] { return object("Rilo/Model/Hips/Chest/ArmR/ForearmR").position().y; };
  // Has to be read before time passes, as it is the resting height for both later comparisons.
  const float hanging = hand_height();
  seconds(1.2);
  EXPECT_GT(hand_height(), hanging + 0.1f);
  EXPECT_THAT(mixer().played(), testing::ElementsAre("audio_Rec_neutre__fr"));
  // The text shows the same 1.2 s that were let pass, so it follows the playback.
  EXPECT_TRUE(shows_text("Playing @ 1.2"));
  EXPECT_GT(weight("Bix", "smileMouth"), 90);
  EXPECT_EQ(weight("Quilmo", "raiseBrows"), 100);
  screenshot("performances");

  wait_for_text("Playing stopped.");
  // Two more frames let the characters leave the last pose before they are measured.
  frames(2);
  EXPECT_NEAR(hand_height(), hanging, 0.03);
  EXPECT_LT(weight("Bix", "smileMouth"), 2);
  EXPECT_EQ(weight("Quilmo", "sadMouth"), 0);
}

}  // namespace
}  // namespace rilobix
