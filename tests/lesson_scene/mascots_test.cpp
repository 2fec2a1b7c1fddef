/*
 * Puts the mascots Rilo and Bix, and sometimes a guest, on a lesson's stage and checks where they
 * stand, how they gesture and how their faces move. A table written by the fixture places the set,
 * open loads the scene, enter starts a step, and say plays a voice. The name of that voice decides
 * who speaks and with which gesture. Tests of gestures call enter before say, while those of
 * emotions and lips need no step. Results are read back from animator states, resolved clips and
 * blend shape weights.
 */
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/rig.h"
#include "engine/audio/audio_source.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/world/mesh_renderer.h"
#include "engine/scene/prefab.h"
#include "engine/timeline/animation_track.h"
#include "engine/timeline/director.h"
#include "lesson_scene/face/lip_sync.h"
#include "lesson_scene/mascots/animations_mapping.h"
#include "lesson_scene/mascots/avatar_animations_mapping.h"
#include "lesson_scene/staging/set_position.h"
#include "support/scene_fixture.h"
#include "support/screen.h"

namespace rilobix {
namespace {

using testing::ElementsAre;

// A lesson's set, with the test in the part of the activities manager.
class LessonStage : public SceneTest {
 protected:
  LessonStage() {
    // The scene's name selects a row: M9_L1 must give 0.5, 0, -1 from the second one. The nines in
    // the lower-case row would show at once if that row were taken instead. M9_L2 is left without
    // a row on purpose, as a test relies on its absence.
    content.write("tables/staging.csv",
                  "header\n"
                  "m9,l1,,New_ville,9,9,9,0,0,0,False,,\n"
                  "M9,L1,,nowhere; Parc,0.5,0,-1,0,8,0,True,Sarani-4;Quilmo-3,\n"
                  "M00,L1,,Parc,0,0,0,0,0,0,False,,\n");
  }

  // Both steps start inactive, so that a test decides when one begins. The dialogue's timeline
  // plays on enable, which makes enter its starting signal.
  void open(const std::string& scene = "M9_L1") {
    load(R"(objects:
- prefab: prefabs/stage/lesson
  children:
  - name: Tasks
    AudioSource:
    children:
    - {name: RearrangeDialogue, active: false}
    - {name: Intro_Dialogue2, active: false, Talk: , Director: {timeline: voices/workshop_guest_dialogue, play_on_enable: true}})",
         scene);
  }

  // Leaves the given step as the sole active one under Tasks, then hands it to the director, which
  // therefore receives a step that is already active.
  void enter(Object& step) {
    for (const Ref<Object>& each : object("Tasks").children()) each->set_active(each == &step);
    director().AnimateAvatars(step);
  }
  static Object& exercise() { return object("RearrangeDialogue"); }
  static Object& dialogue() { return object("Intro_Dialogue2"); }

  // Two seconds of a voice under this name, of which the first 0.6 pass.
  void say(const std::string& name) {
    // Every line is the same recording under another name, so a difference between two lines can
    // come from the name alone. With 0.6 of the 2 seconds gone, 1.4 are left on return, and
    // several tests count on that remainder.
    Sound speech = assets().load<AudioClip>("voices/workshop_Rilo_ask_question")->sound();
    speech.samples.resize(2 * speech.rate);
    component<AudioSource>("Tasks").play(AudioClip::from_sound(name, std::move(speech)));
    seconds(0.6);
  }

  // Makes a guest from the Quilmo prefab whatever its name. The name is set before the mapping is
  // called and matters to the result: Stranger, which the M9 row does not list, ends up inactive
  // in spite of ActiveAvatar(true).
  static AvatarAnimationsMapping& spawn(const std::string& name) {
    Object& character = assets().load<Prefab>("Avatars/Quilmo")->instantiate(object("Set"));
    character.set_name(name);
    auto& mapping = *character.get<AvatarAnimationsMapping>();
    mapping.endOfTimeline();
    mapping.ActiveAvatar(true);
    return mapping;
  }

  static AnimationsMapping& director() { return component<AnimationsMapping>("Set"); }
  static Animator& animator(std::string_view name) { return component<Animator>(name); }
  // Reads the first layer of the rig, which must therefore exist.
  static float head_weight(std::string_view name) { return component<Rig>(name).layers[0].weight; }
  static SkinnedMeshRenderer& face(const std::string& name) {
    return component<SkinnedMeshRenderer>(name + "/Model/Body");
  }
  static float mouth(const std::string& name) { return face(name).blend_shape_weight("openMouth"); }

  // The state, and the clip that it plays.
  static std::string acting(std::string_view name) {
    // A state alone does not tell the gesture, because the overrides can put another clip in its
    // place: TalkingRilo may play talking_hello or talking_explaining. Only layer 0 is looked at,
    // and the current state must be found there, since the result of find is dereferenced
    // unchecked. Emotions are on layer 1.
    const Animator& actor = animator(name);
    const auto& layer = actor.controller()->layers[0];
    return actor.state() + " " +
           actor.overrides->resolve(layer.states[*layer.find(actor.state())].clip)->name;
  }

  static std::vector<std::string> environments() {
    std::vector<std::string> names;
    for (const Ref<Object>& each : object("Environments").children()) names.push_back(each->name());
    return names;
  }
};

TEST_F(LessonStage, TheLessonsRowPlacesTheSetInItsEnvironments) {
  // The suffix after M9_L1 does not keep the lesson from finding its row. Of the row's two
  // environments, "nowhere" yields no object and Parc yields one.
  open("M9_L1_extra");
  EXPECT_THAT(environments(), ElementsAre("parc(Clone)"));
  EXPECT_EQ(object("Set").position(), Vec3(0.5f, 0, -1));
  EXPECT_NEAR(to_euler(object("Set").rotation()).y, 8, 0.01);

  SetPosition::self()->ActiveEnv("New_ville");
  frames();
  EXPECT_THAT(environments(), ElementsAre("new_ville(Clone)"));

  // This lesson has no row, so PositionInfo is empty, yet the environment activated before the
  // load is there again. The opening scene has none at all.
  open("M9_L2");
  EXPECT_FALSE(SetPosition::self()->PositionInfo);
  EXPECT_THAT(environments(), ElementsAre("new_ville(Clone)"));
  open("Opening Scene");
  EXPECT_THAT(environments(), ElementsAre());
}

TEST_F(LessonStage, InAnExerciseTheSpeakerGesturesWhileTheOtherListens) {
  open();
  enter(exercise());
  // The order of the turns matters. A further line by the same speaker switches both mascots
  // between the plain and the loop states, while a change of speaker keeps the kind: Bix goes from
  // TalkingBix to loopTBix, and then Rilo takes over in loopTRilo. A guest's voice leaves both
  // neutral, and a name without a known gesture, as in M9_Rilo_nothing, gives
  // talking_pointingfinger.
  const std::tuple<const char*, const char*, const char*> turns[] = {
      {"M9_Quilmo_bonjour", "Neutral idle", "Neutral idle"},
      {"M9_Rilo_question_bonjour", "TalkingRilo talking_hello", "ListeningBix listening_bix"},
      {"M9_Rilo_nothing", "loopTRilo talking_pointingfinger", "loopLBix listening_bix"},
      {"M9_Rilo_explique", "TalkingRilo talking_explaining", "ListeningBix listening_bix"},
      {"M9_Bix_dommage", "ListeningRilo listening_rilo", "TalkingBix talking_consoling"},
      {"M9_Bix_bravo", "loopLRilo listening_rilo", "loopTBix talking_cheering"},
      {"M9_Rilo_oh", "loopTRilo talking_question", "loopLBix listening_bix"},
  };
  for (const auto& [voice, rilo, bix] : turns) {
    say(voice);
    EXPECT_THAT(acting("Rilo"), testing::StartsWith(rilo)) << voice;
    EXPECT_THAT(acting("Bix"), testing::StartsWith(bix)) << voice;
  }
  save_screenshot(renderer().capture(), "stage_exercise");

  // The head's forward axis is +Z. A dot product above 0.97 means that it points within about 14
  // degrees of the camera.
  const Vec3 facing = object("Bix/Model/Hips/Chest/Head").rotation() * Vec3(0, 0, 1);
  EXPECT_GT(glm::dot(facing, glm::normalize(object("Main Camera").position() - object("Bix").position())),
            0.97f);
}

TEST_F(LessonStage, TheMascotsRestFromTheEndOfAStepUntilTheNextBegins) {
  open();
  enter(exercise());
  say("M9_Rilo_bonjour");
  director().endOfTimeline();
  // The voice is still playing here, 1.6 seconds into its 2, so the rest comes from the end of the
  // step and not from silence.
  seconds(1);
  EXPECT_EQ(acting("Rilo") + acting("Bix"), "Neutral idleNeutral idle");

  enter(exercise());
  say("M9_Bix_bonjour");
  EXPECT_EQ(animator("Bix").state(), "TalkingBix");

  // A replay ends the step and starts it again within one frame.
  director().endOfTimeline();
  enter(exercise());
  say("M9_Bix_bonjour");
  EXPECT_EQ(animator("Bix").state(), "TalkingBix");
}

TEST_F(LessonStage, APausedOrSwitchedOffDirectorChoosesNothing) {
  open();
  enter(exercise());
  director().Resume();
  director().Pause();
  say("M9_Rilo_a");
  director().ActiveMapAnimation = false;
  director().Resume();
  say("M9_Rilo_b");
  EXPECT_EQ(animator("Rilo").state(), "Neutral");
  // M9_Rilo_b began while the mapping was off and has 1.4 seconds left. Switching the mapping on
  // must pick up a line that is already under way.
  director().ActiveMapAnimation = true;
  seconds(0.3);
  EXPECT_EQ(animator("Rilo").state(), "TalkingRilo");

  const auto timeline = dialogue().get<Director>()->timeline;
  // False comes first, so that the second pass shows the two muted tracks being unmuted again. The
  // third track stays audible to the timeline in both.
  for (const bool mapping : {false, true}) {
    director().ActiveMapAnimation = mapping;
    director().mutingAnimationsTrack(timeline);
    const auto tracks = timeline->tracks_of_exactly<AnimationTrack>();
    EXPECT_THAT((std::array{tracks[0]->muted, tracks[1]->muted, tracks[2]->muted}),
                ElementsAre(!mapping, !mapping, false));
  }
}

TEST_F(LessonStage, TheEndOfAStepPutsTheMascotsBackExceptInModuleZero) {
  for (const auto& [scene, moved_back] : {std::pair("M9_L1", true), std::pair("M00_L1", false)}) {
    open(scene);
    const Vec3 place = object("Rilo").position();
    // Rilo is moved to zero, so the case of module zero shows something only while Rilo's own
    // place is elsewhere.
    object("Rilo").set_position({});
    director().endOfTimeline();
    EXPECT_EQ(glm::distance(object("Rilo").position(), place) < 1e-4f, moved_back) << scene;
  }
}

TEST_F(LessonStage, AGuestJoinsTheDialogueAndLeavesAtItsEnd) {
  open();
  spawn("Stranger");
  EXPECT_FALSE(object("Stranger").active());
  // The bindings are added before enter, because activating the dialogue starts its timeline.
  spawn("Quilmo").AddBindingsToTimeline(dialogue());
  const Vec3 camera_place = object("Main Camera").position();
  enter(dialogue());
  animator("Main Camera").set_bool("DialogOn", true);
  object("Illustration/Frame").set_active(true);
  component<MeshRenderer>("Frame/Picture").material.main_texture =
      assets().load<Texture>("portraits/bix_face");

  const auto& voice = component<AudioSource>("Tasks");
  for (const std::string speaker : {"Rilo", "Quilmo", "Bix"}) {
    // Waits for the speaker's mouth to open wide, for at most 600 rounds, so that a silent speaker
    // fails the test instead of hanging it. The speakers must be listed in the order in which the
    // dialogue has them talk.
    for (int patience = 600; mouth(speaker) < 38 && patience > 0; --patience) frames();
    EXPECT_THAT(voice.clip()->name, testing::HasSubstr("_" + speaker + "_"));
    seconds(0.7);
    save_screenshot(renderer().capture(), "stage_guest_" + speaker);
    EXPECT_EQ(head_weight("Rilo"), 0);
    EXPECT_TRUE(director().SceneAvatarMask->left_foot_ik);
  }
  const Director& timeline = *dialogue().get<Director>();
  for (const AnimationTrack* track : timeline.timeline->tracks_of_exactly<AnimationTrack>()) {
    EXPECT_THAT(track->name, testing::EndsWith(timeline.binding(*track)->name()));
  }
  EXPECT_GT(glm::distance(object("Main Camera").position(), camera_place), 1);

  // The test does not end the step itself: the dialogue running out has to send the guest away and
  // return the camera.
  seconds(4);
  EXPECT_FALSE(object("Quilmo").active());
  EXPECT_LT(glm::distance(object("Main Camera").position(), camera_place), 1e-4);
}

TEST_F(LessonStage, AGuestPlaysEveryGestureOfItsOwnLinesOnly) {
  open();
  spawn("Quilmo");
  enter(exercise());
  say("M9_Rilo_bonjour");
  // Unlike a mascot, a guest does not go into a listening state during another's line.
  EXPECT_EQ(acting("Quilmo"), "Neutral idle");
  EXPECT_NEAR(head_weight("Quilmo"), 0.5, 0.01);
  say("M9_Quilmo_question_bonjour");
  EXPECT_EQ(acting("Quilmo"), "TalkingRilo talking_hello");
  // The name holds two gestures, and talking_hello comes first although "question" stands before
  // "bonjour". By now 3.1 seconds have passed since the line began, and the second gesture is
  // playing.
  seconds(2.5);
  EXPECT_EQ(acting("Quilmo"), "TalkingRilo talking_question");
}

TEST_F(LessonStage, AnEmotionLastsAsLongAsItsClip) {
  open();
  // Each row gives the voice, then the emotions of Rilo and Bix. The word may stand before or
  // after the speaker, but must match whole: "bravos" moves nobody. A question gives the two
  // different emotions.
  const std::tuple<const char*, const char*, const char*> lines[] = {
      {"M9_Bix_bravo", "Positive", "Positive"}, {"M9_dommage_Rilo_1", "Negative", "Negative"},
      {"M9_Rilo_oh", "Surprise", "Surprise"},   {"M9_Bix_question", "Waiting", "Questioning"},
      {"M9_Bix_bravos", "Calm", "Calm"},        {"Rilo_bravo", "Calm", "Calm"},
  };
  for (const auto& [voice, rilo, bix] : lines) {
    say(voice);
    // This is 1.8 seconds into the 2-second line, just before its end. The 0.3 seconds added below
    // reach 2.1, just after it.
    seconds(1.2);
    EXPECT_EQ(animator("Rilo").state(1), rilo) << voice;
    EXPECT_EQ(animator("Bix").state(1), bix) << voice;
    seconds(0.3);
    EXPECT_EQ(animator("Rilo").state(1) + animator("Bix").state(1), "CalmCalm") << voice;
  }
}

TEST_F(LessonStage, OnlyTheSpeakersMouthMoves) {
  open();
  auto& lip_sync = component<AudioSourceGetSpectrumData>("Set");
  spawn("Quilmo");
  // Puts the guest's face in this slot, so that the lines of Doctor and Postman below can show
  // which name drives it: the second does, the first does not.
  lip_sync.Rilo_suit_Mesh = face("Quilmo");
  ASSERT_EQ(face("Rilo").blend_shape_index("openMouth"), 0);

  lip_sync.Desactivate();
  say("a Rilo b");
  EXPECT_EQ(mouth("Rilo"), 0);
  lip_sync.Activate();
  // The line is over by now, yet the weight stays in a narrow band above zero and keeps changing
  // from frame to frame.
  seconds(2);
  const float resting = mouth("Rilo");
  EXPECT_TRUE(resting >= 6.25f && resting < 7.5f) << resting;
  frames();
  EXPECT_NE(mouth("Rilo"), resting);

  say("M9_Doctor_1");
  EXPECT_EQ(mouth("Quilmo") + mouth("Bix"), 0);
  say("M9_Postman_1");
  EXPECT_GT(mouth("Quilmo"), 6);

  say("a B b");
  lip_sync.AvatarTalk();
  EXPECT_GT(face("Bix").blend_shape_weight("kissMouth"), 0);
  EXPECT_GT(face("Rilo").blend_shape_weight("smileMouth"), 6);
}

}  // namespace
}  // namespace rilobix
