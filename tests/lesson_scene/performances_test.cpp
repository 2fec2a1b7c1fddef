/*
 * Plays recorded faces and bodies, and a timeline track, on the Rilo model and reads the result
 * back from blend shape weights and bone rotations. Recordings are written as text resources
 * first, and time then moves on by seconds, by frames or by the director's clock.
 */
#include <glm/gtc/quaternion.hpp>

#include "engine/render/world/mesh_renderer.h"
#include "engine/timeline/director.h"
#include "lesson_scene/face/blend_shape_controller.h"
#include "lesson_scene/performance/body_player.h"
#include "lesson_scene/performance/face_player.h"
#include "lesson_scene/performance/recording_reader.h"
#include "support/scene_fixture.h"

namespace rilobix {
namespace {

using testing::HasSubstr;

class Performances : public SceneTest {
 protected:
  static float weight(std::string_view shape) {
    return component<SkinnedMeshRenderer>("Body").blend_shape_weight(shape);
  }
  static float turn_of(std::string_view bone) {
    // Brings the angle into -180 to 180, so that a turn of 340 degrees reads as -20.
    return std::remainder(to_euler(object(bone).rotation()).y, 360.0f);
  }

  BlendShapeFacePlayer& face_player(std::string_view recording) {
    content.write("Resources/take.txt", recording);
    load(R"(objects:
- prefab: prefabs/stage/Rilo
  Animator: {enabled: false}
  BlendShapeFacePlayer:
    faceAnimUnits: [a, b, c]
    faceExpressions: [Smile, InnerBrowRaise, BrowRaise]
    faceBlendShapes: [smileMouth, sadBrows, openMouth]
    blendSmoothFactor: 1000
    moveSmoothFactor: 0)");
    auto& player = component<BlendShapeFacePlayer>("Rilo");
    player.StartPlaying("take");
    frames();
    return player;
  }
};

TEST_F(Performances, AFaceFollowsTheStepsOfItsRecordingAndKeepsTheLast) {
  auto& player =
      face_player("0|9,0,0,1,10\r\n0.05|0,0,0,3,50,-40,70\r\nno step\r\n0.5|1,20.5\r\n0.7|0,0,0,9,x\r\n");
  // Each wait adds to the ones before, so the checks fall at about 0.05, 0.15, 0.40, 0.55 and 0.75
  // s. The step at 0.5 s brings a single weight and leaves the brows at 40, and the unreadable
  // weight at 0.7 s counts as 0.
  const std::tuple<double, float, float> moments[] = {
      {0.05, 10, 0}, {0.1, 50, 40}, {0.25, 50, 40}, {0.15, 20.5, 40}, {0.2, 0, 40}};
  for (const auto& [wait, smile, brows] : moments) {
    seconds(wait);
    EXPECT_EQ(weight("smileMouth"), smile) << wait;
    EXPECT_EQ(weight("sadBrows"), brows) << wait;
    EXPECT_EQ(weight("openMouth"), 0);
  }
  seconds(0.2);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(weight("sadBrows"), 40);

  player.StartPlaying("../absent");
  frames(3);
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(Performances, ARecordedYawTurnsTheHeadEitherWayAndTheEyesHalfBack) {
  for (const bool mirrored : {true, false}) {
    face_player("0|0,20,0\n").mirroredHeadMovement = mirrored;
    frames(2);
    const float yaw = mirrored ? 20 : -20;
    EXPECT_NEAR(turn_of("EarL"), yaw, 0.1);
    // The eye's own -y axis gives its heading. The remainder by 180 treats opposite directions as
    // one, and a yaw of 20 leaves the eyes at 10.
    const Vec3 gaze = object("EyeL").rotation() * Vec3(0, -1, 0);
    EXPECT_NEAR(std::remainder(glm::degrees(std::atan2(gaze.x, gaze.z)), 180.0f), yaw / 2, 0.1);
  }
}

TEST_F(Performances, ABodyRecordingOutlivesBadLinesAndIgnoresASecondStart) {
  content.write("Resources/Body_take.txt",
                "0|Hips 0 10 0\n\n0.1|Hips turn\n0.5|Nobody 1 2 3;Hips 0 30 0\n1|Hips 0 0 0\n");
  load(
      "objects: [{prefab: Models/Rilo, BodyPoser: , BodyPlayRecording: {filePath: take, playAtStart: "
      "true}}]");
  auto& player = component<BodyPlayRecording>("Rilo");
  // At 0.4 s the broken line of 0.1 s has been reported and the hips still hold 10 degrees. At 0.6
  // s the unknown bone Nobody does not keep Hips from reaching 30.
  seconds(0.4);
  EXPECT_NEAR(turn_of("Hips"), 10, 0.01);
  EXPECT_THAT(logged.take_errors(), HasSubstr("Hips turn"));
  player.StartPlaying("absent");
  seconds(0.2);
  EXPECT_NEAR(turn_of("Hips"), 30, 0.01);
  seconds(0.5);
  EXPECT_FALSE(player.IsPlaying());

  player.StartPlaying("absent");
  frames();
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(Performances, TheDevelopmentPlayerTakesOneLineAFrame) {
  constexpr const char* kScene =
      "objects: [{prefab: Models/Rilo, overrides: {Body: {BlendShapeFaceText: {playerIndex: 2}}}}]";
  shared_recording_name() = "Absent";
  load(kScene);
  EXPECT_THAT(logged.take_errors(), HasSubstr("No file to play."));

  // The name is shared state that outlives the scene, so it goes back to the default before the
  // next load.
  shared_recording_name() = kDefaultRecording;
  content.write("Resources/face4_Rec_neutre.txt", "0|smileMouth\n1|0|-0.6\n\n2|0|1\n");
  load(kScene);
  // Five frames cover the four lines, whatever numbers the lines begin with.
  frames(5);
  EXPECT_NEAR(weight("smileMouth"), 10, 0.01);
}

TEST_F(Performances, TheBlendShapeTrackMixesItsClipsOverTheDefaults) {
  content.write("faces.yaml", R"(duration: 5
tracks:
- type: BlendShapeControlTrack
  name: Face
  clips:
  - {start: 0, duration: 2, blendShapeKeyInfos: [{BlendShapeName: smileMouth, BlendShapeValue: 1}]}
  - {start: 1, duration: 2, blendShapeKeyInfos: [{BlendShapeName: smileMouth, BlendShapeValue: 0.5}]})");
  load(R"(objects:
- prefab: Models/Rilo
  overrides: {Body: {BlendShapeController: }}
  Director: {timeline: faces, bindings: {Face: Body}})");
  for (BlendShapeTarget& target : component<BlendShapeController>("Body").blendShapeTargets)
    target.BlendShapeDefaultValue = 0.2f;
  auto& director = component<Director>("Rilo");
  director.play();
  // At 1.7 s the clips overlap from 1 to 2 s, so they weigh 0.3 and 0.7: 0.3 * 100 + 0.7 * 50 =
  // 65. At 4 s no clip is left and the default of 0.2 shows as 20.
  for (const auto& [time, smile] : {std::pair(1.7, 65), {4, 20}, {0.5, 100}}) {
    director.set_time(time);
    frames();
    EXPECT_NEAR(weight("smileMouth"), smile, 0.01) << time;
    EXPECT_NEAR(weight("sadMouth"), 20, 0.01);
  }
  director.stop();
  EXPECT_NEAR(weight("smileMouth"), 20, 0.01);
}

}  // namespace
}  // namespace rilobix
