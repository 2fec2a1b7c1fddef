/*
 * Lets characters say the lines of a talk and checks the order of events and of the voices played.
 * The fixture writes a talk in French, a partial English translation and a timeline; load_step
 * builds the scene and records events, and a test then starts the director or the talk itself and
 * lets time pass. Language, dubs and missing files change which line or voice is chosen, while the
 * expected order of events stays much the same.
 */
#include <fmt/core.h>

#include "engine/dialogue/dialogue_state.h"
#include "engine/dialogue/dubbing.h"
#include "engine/dialogue/talk.h"
#include "engine/timeline/director.h"
#include "engine/ui/graphics/label.h"
#include "support/scene_fixture.h"
#include "support/sounds.h"

namespace rilobix {
namespace {

using namespace testing;

TEST(TalkText, ATalkIsTheLinesUnderItsTitle) {
  // The title intro2 comes first so that a match on a mere prefix would find the wrong talk. The
  // first colon ends the speaker's name, the one in 8:30 does not, and a voice tag that is never
  // closed stays part of the text.
  constexpr std::string_view kText =
      "[title=intro2]\r\nBix: Non\r\n"
      "[title=intro]\r\nM. Quilmo : Il est 8:30 [sic] [voice=voices/a]\r\n\r\n[voice=b]Silence\r\nRilo: "
      "[voice=\r\n"
      "[title=end]";
  EXPECT_THAT(find_talk(kText, "intro"),
              ElementsAre(TalkLine{"M. Quilmo : Il est 8:30 [sic]", "M. Quilmo", "voices/a"},
                          TalkLine{"Silence", "", "b"}, TalkLine{"Rilo: [voice=", "Rilo", ""}));
  EXPECT_THAT(find_talk(kText, "end"), IsEmpty());
  EXPECT_THAT(find_talk(kText, "int"), IsEmpty());
}

class DialogueTest : public SceneTest {
 protected:
  DialogueTest() {
    for (const char* name : {"salut", "oui", "hi"}) write_wav(content.path() / name, tone(100, 1, 1000));
    content.write("fr.txt", "[title=meet]\nRilo: Salut [voice=salut]\nBix: Oui [voice=oui]\n");
    // The translation has one line where the French talk has two, so the second must come from the
    // French text.
    content.write("en.txt", "[title=meet]\nRilo: Hi [voice=hi]\n");
    // Lines count from 0, and a clip that names none says the first. The clips end at 3 s, so the
    // four seconds that tests wait cover both.
    content.write("meet.yaml", R"(
tracks:
  - type: DialogueTrack
    clips: [{start: 0, duration: 1, talk: meet}, {start: 2, duration: 1, talk: meet, line: 1}]
)");
  }

  void load_step(std::string_view timeline) {
    // The audio source sits on the parent and the talk on its child, so the voice is heard through
    // an object above the talk. Doubled braces are how fmt writes a single one.
    load(fmt::format(R"(
objects:
  - name: Tasks
    AudioSource:
    children:
      - name: Step
        Director: {{timeline: {}}}
        Talk: {{text: fr, display: TalkText}}
        children: [{{name: TalkText, Label: }}]
)",
                     timeline));
    talk().talk_started.add([this] { events.push_back("talk"); });
    // The event takes its text from the label, so it also proves that the line is already
    // displayed when the event fires.
    talk().line_started.add([this] { events.push_back(component<Label>("TalkText").text()); });
    talk().line_finished.add([this] { events.push_back("end of " + talk().line().speaker); });
  }

  static void use_language(std::string identifier, std::string text) {
    dialogue_state().language = {[=] { return identifier; },
                                 [=](auto) { return assets().load<TextAsset>(text); }};
  }
  static Talk& talk() { return component<Talk>("Step"); }
  static Director& director() { return component<Director>("Step"); }
  static AudioSource& source() { return component<AudioSource>("Tasks"); }

  std::vector<std::string> events;
};

TEST_F(DialogueTest, ATimelineOrTheTalkItselfSaysTheLinesInTurn) {
  load_step("meet");
  for (const bool by_timeline : {true, false}) {
    // Both branches must have the type void for the conditional to compile, hence the cast.
    by_timeline ? director().play() : void(object("Step").send_message("say", "meet"));
    seconds(4);
    EXPECT_THAT(events, ElementsAre("talk", "Rilo: Salut", "end of Rilo", "Bix: Oui", "end of Bix"));
    EXPECT_THAT(mixer().played(), ElementsAre("salut", "oui"));
    events.clear();
    mixer().forget_played();
  }
}

TEST_F(DialogueTest, ATranslationReplacesTheLinesThatItHas) {
  use_language("en-GB", "en");
  load_step("meet");
  director().play();
  seconds(4);
  EXPECT_THAT(events, ElementsAre("talk", "Rilo: Hi", "end of Rilo", "Bix: Oui", "end of Bix"));
  EXPECT_THAT(mixer().played(), ElementsAre("hi", "oui"));
}

TEST_F(DialogueTest, TheCurrentLanguagesDubWinsAndTheFirstIsTheLastResort) {
  content.write("es.txt", "[title=meet]\nRilo: Hola [voice=hi]\nBix: Sí\n");
  use_language("es-ES", "es");
  load_step("meet");
  object("Step").add<Dubbing>().entries = {{"fr-FR", {silent_clip("fr1", 1), silent_clip("fr2", 1)}},
                                           {"es-ES", {silent_clip("es1", 1)}}};
  director().play();
  seconds(4);
  EXPECT_THAT(mixer().played(), ElementsAre("es1", "fr2"));
}

TEST_F(DialogueTest, TheVoiceFollowsPauseJumpAndLeaving) {
  load_step("meet");
  director().play();
  seconds(0.5);
  director().pause();
  seconds(3);
  director().resume();
  EXPECT_TRUE(source().is_playing());

  // The second line runs from 2 to 3 s, so its voice starts 0.7 s in and has 0.3 s left: it still
  // sounds after 0.2 s and is over after 0.4 s.
  director().set_time(2.7);
  seconds(0.2);
  EXPECT_TRUE(source().is_playing());
  seconds(0.2);
  EXPECT_FALSE(source().is_playing());

  director().play();
  seconds(0.5);
  object("Step").set_active(false);
  EXPECT_FALSE(source().is_playing());
  // The first line has no end event in either round: the jump cut it off once, and leaving the
  // step did so again.
  EXPECT_THAT(events, ElementsAre("talk", "Rilo: Salut", "Bix: Oui", "end of Bix", "talk", "Rilo: Salut"));
}

TEST_F(DialogueTest, AMissingLineOrVoiceIsLoggedAndTheRestIsSaid) {
  content.write("fr.txt", "[title=meet]\nRilo: Salut [voice=lost]\n");
  load_step("meet");
  director().play();
  seconds(4);
  // A lost voice does not hold up its line, which is still shown and still ends. The second line
  // is absent from the text, so it gives a log entry and no event.
  EXPECT_THAT(events, ElementsAre("talk", "Rilo: Salut", "end of Rilo"));
  EXPECT_THAT(logged.take_errors(), HasSubstr("\"lost\""));
  EXPECT_TRUE(logged.contains("line 1 of the talk \"meet\""));
}

TEST_F(DialogueTest, AGeneratedTimelineNeedsNothingElseAndOutlastsItsVoices) {
  load_step("voices/workshop_dialogue");
  director().play();
  seconds(0.6);
  EXPECT_THAT(mixer().spectrum(), Contains(Gt(0.001f)));
  // With the 0.6 s already passed, this stops 0.05 s after the timeline's end, when both the
  // director and the voice must be done.
  seconds(director().duration() - 0.55);
  EXPECT_FALSE(director().is_playing() || source().is_playing());
  EXPECT_THAT(mixer().played(), ElementsAre(HasSubstr("_Rilo_"), HasSubstr("_Bix_")));
}

}  // namespace
}  // namespace rilobix
