/*
 * Checks subtitles from the file to the screen: the parser that finds the line and the sung part
 * for a time, the karaoke labels that colour it, and the panel that collects finished lines and
 * puts buttons on words in them. Scripts are built in memory, and talks are then started or
 * finished by hand. Positions in a text count characters, not bytes.
 */
#include "engine/base/clock.h"
#include "engine/dialogue/talk.h"
#include "engine/scene/type.h"
#include "engine/text/rich_text.h"
#include "engine/timeline/director.h"
#include "engine/ui/graphics/label.h"
#include "lesson_scene/subtitles/karaoke.h"
#include "lesson_scene/subtitles/subs_spawner.h"
#include "lesson_scene/subtitles/subtitle_file.h"
#include "lesson_scene/subtitles/subtitle_panel.h"
#include "support/fake_stepper.h"
#include "support/journey.h"

namespace rilobix {
namespace {

using testing::ElementsAre;

// Each line lasts a second, the first from `start` on.
std::string script(const std::vector<std::string>& lines, int start = 0) {
  std::string file = "\xEF\xBB\xBF[Script Info]\r\n[Events]\r\nFormat: Layer, Start, End\r\n";
  for (const std::string& line : lines) {
    // Nine commas come before the text, which may hold commas of its own. The seconds are written
    // without a carry into minutes, so start plus the number of lines must stay below 60.
    file +=
        fmt::format("Dialogue: 0,0:00:{:02}.00,0:00:{:02}.00,,,0,0,0,,{}\r\n\r\n", start, start + 1, line);
    ++start;
  }
  return file;
}

TEST(SubtitleFile, GivesTheLineAndWhatIsSungAtEachTime) {
  ASSParser parser(script({"R: {\\k20}été{\\k30}, si"}, 1));
  int sung = -1;
  // Before the first line there is a block with an empty text, but from the end of the last one on
  // there is none.
  EXPECT_EQ(parser.GetForTime(0.5f, sung)->Text, "");
  // The line starts at 1 s and its syllables last 0.2 and 0.3 s. A syllable counts as sung from
  // its start: 6 characters at 1.1 s, all 10 and the line break at 1.3 s, and 0 once both are
  // over.
  for (const auto& [time, count] : {std::pair(1.1f, 6), {1.3f, 11}, {1.6f, 0}}) {
    EXPECT_EQ(parser.GetForTime(time, sung)->Text, "R: été, si\n");
    EXPECT_EQ(sung, count) << time;
  }
  EXPECT_EQ(parser.GetForTime(2, sung), nullptr);
}

TEST(SubtitleFile, SurvivesEmptySyllablesOtherTagsAndBadTimes) {
  const ASSParser parser(script({"{\\an8}{\\k0}a{\\i1\\kf12.5}b{\\i0}c{\\k10}d"}, 3) +
                         "Dialogue: 0,soon,later,,,,,,,e\nDialogue:");
  ASSERT_EQ(parser.blocks().size(), 3u);
  // The 12.5 hundredths run from 3 to 3.125 s and cover b and c, as the italic tag between them
  // ends no syllable. At 3.13 s d and the line break are added, so 3 becomes 5.
  EXPECT_EQ(parser.blocks()[0].GetKaraokeSubstring(3.12f), 3);
  EXPECT_EQ(parser.blocks()[0].GetKaraokeSubstring(3.13f), 5);
  // Unreadable times are replaced by those of the block before, and the bare "Dialogue:" still
  // makes a third block.
  EXPECT_EQ(parser.blocks()[1].ToString(), "From:3 To:4, e\n");
}

class Subtitles : public Journey {
 protected:
  static std::string label(std::string_view path) { return component<Label>(path).text(); }

  void load_karaoke(std::string_view fields) {
    load(fmt::format("objects: [{{name: Step, Talk: , children: [{{name: K, Label: , Karaoke: {}}}]}}]",
                     fields));
  }

  // A timeline lesson whose steps get their panels from the spawner.
  void load_lesson(const std::string& name = "M9_L1") {
    load(R"(
objects:
  - prefab: prefabs/ui/canvas
    SubsSpawner: {textScrollPrefab: prefabs/subtitles/SubsTextScroll, onlyShowSubsInDialogue: true}
    children:
      - name: Tasks
        rect: {anchor: fill}
        children:
          - {name: Dialogue, rect: {anchor: fill}, Talk: {display: Line}, children: [{name: Line, Label: }]}
          - {name: Rearrange Dialogue, Talk: {display: Other}, children: [{name: Other, Label: }]}
      - prefab: prefabs/lesson/pause
)",
         name);
  }

  void say(std::string_view line) {
    component<Label>("Line").set_text(line);
    seconds(0.1);
    component<Talk>("Dialogue").finish_line();
    frames(2);
  }

  static std::vector<std::string> buttons() {
    std::vector<std::string> names;
    for (const Ref<Object>& button : object("Words").children()) names.push_back(button->name());
    return names;
  }
};

TEST_F(Subtitles, KaraokePlaysAFileForEachTalkInTheSpeakersColours) {
  content.write("one.ass", script({"Pharmacien: {\\k50}oui; {\\k60}non", "Pharmacienne: {\\k200}si"}));
  content.write("two.ass", script({"Chat: {\\k200}miaou"}));
  load_karaoke("{ListsubtitleFile: [one, two]}");
  app_clock().time_scale = 0;
  const Talk& talk = component<Talk>("Step");
  talk.talk_started.raise();
  // The name Pharmacien is also the beginning of Pharmacienne, so the speakers have to be compared
  // whole to get blue and green. The semicolon of the file is shown as a comma.
  EXPECT_EQ(label("K"), "<color=blue>Pharmacien: oui,</color> non");
  seconds(2.5);
  const std::string first = "<color=blue>Pharmacien: oui, non</color>\n<color=green>Pharmacienne: si</color>";
  EXPECT_EQ(label("K"), first);

  talk.talk_started.raise();
  EXPECT_EQ(label("K"), first) << "an unlisted speaker is not shown";
  component<Karaoke>("K").Init();
  frames();
  EXPECT_EQ(label("K"), "");
  talk.talk_started.raise();
  EXPECT_EQ(label("K"), "<color=blue>Pharmacien: oui,</color> non");
}

TEST_F(Subtitles, KaraokeKeepsTheLastLineWhenTheNextTalkOpensWithASilence) {
  content.write("one.ass", script({"Rilo: {\\k200}oui"}));
  content.write("two.ass", script({"Bix: {\\k200}non"}, 1));
  load_karaoke("{ListsubtitleFile: [one, two]}");
  // The second file is silent for its first second, and at 1.5 s its line joins the one kept from
  // the first.
  for (int talk = 0; talk < 2; ++talk, seconds(1.5)) component<Talk>("Step").talk_started.raise();
  EXPECT_EQ(strip_tags(label("K")), "Rilo: oui\nBix: non");
}

TEST_F(Subtitles, KaraokePlaysASingleFileWithoutItsLabels) {
  content.write("one.ass", script({"R:{\\k200}oui", "B:{\\k50}si{\\k50} si"}));
  load_karaoke("{subtitleFile: one, playOnAwake: true}");
  seconds(1.2);
  EXPECT_EQ(label("K"), "<color=blue>oui\n</color><color=green>si</color> si\n");
}

TEST_F(Subtitles, KaraokeHoldsWhileItsStepIsPaused) {
  content.write("one.ass", script({"R:{\\k200}oui", "B:{\\k50}si{\\k50} si"}));
  content.write("five_seconds.yaml", "{duration: 5, tracks: []}");
  load(R"(objects:
  - name: Step
    Director: {timeline: five_seconds, play_on_enable: true}
    children: [{name: K, Label: , Karaoke: {subtitleFile: one, playOnAwake: true}}])");
  seconds(0.5);
  component<Director>("Step").pause();
  const std::string held = label("K");
  seconds(2);
  EXPECT_EQ(label("K"), held);
  component<Director>("Step").resume();
  // 0.5 s before the pause and 0.7 s after it make 1.2 s of karaoke. Had the 2 s of the pause
  // counted, the file would be over.
  seconds(0.7);
  EXPECT_EQ(label("K"), "<color=blue>oui\n</color><color=green>si</color> si\n");
}

TEST_F(Subtitles, LetterByLetterColouringStaysInsideItsText) {
  load(R"(objects:
  - {name: Full, Label: }
  - {name: Shown, Label: , KaraokeScript: {TexteComplet: /Full, TexteTest: .}})");
  component<Label>("Full").set_text("Rilo:été");
  frames(4);
  // The cut falls between characters: é takes two bytes in UTF-8 and must not be split.
  EXPECT_EQ(label("Shown"), "Rilo: <color=green>ét</color>é");
  frames(4);
  EXPECT_EQ(label("Shown"), "Rilo: <color=green>été</color>");
}

TEST_F(Subtitles, TheSpawnerEquipsEachDialogueOnce) {
  load_lesson();
  component<SubsSpawner>("Canvas").BuildSubScrollPlatforms();
  EXPECT_EQ(object("Dialogue").child(0).name(), "SubsTextScroll(Clone)");
  // The other tests get a panel without calling the build, so here it is a repeated one, and still
  // there is only one clone beside Line.
  EXPECT_EQ(object("Dialogue").child_count(), 2);
  EXPECT_EQ(object("Rearrange Dialogue").child_count(), 1);
  EXPECT_EQ(component<Label>("Other").color.a, 0);
}

TEST_F(Subtitles, ThePanelKeepsFinishedLinesAndLinksTheirWords) {
  load_lesson();
  say("Rilo: Une pomme de terre pour \"Noël\" .");
  say("sans personne");
  say("Bix: Un chat chat, il mange.");
  EXPECT_EQ(label("SubsText"), "Rilo: Une pomme de terre pour Noël .\nBix: Un chat chat, il mange.");
  // The buttons bear the names of entries, not the words as spoken: mange[r] stands for "mange".
  // The line without a speaker adds nothing, and chat gets a button for each time it occurs.
  EXPECT_THAT(buttons(),
              testing::UnorderedElementsAre("pomm[e] de terr[e]", "Noël", "cha[t]", "cha[t]", "mange[r]"));

  component<PictionaryInSubsHandler>("SubsText").ResetSubs();
  say("Bix: Un chien.");
  EXPECT_THAT(buttons(), ElementsAre("chien"));

  load_lesson("M50_L1");
  say("Bix: Un chien.");
  EXPECT_EQ(label("SubsText"), "Bix: Un chien.");
  EXPECT_THAT(buttons(), ElementsAre());
}

TEST_F(Subtitles, AnEntryOfSeveralWordsEndsAtItsLastLetterOnEachLine) {
  load_lesson();
  say("Rilo: Aujourd'hui, au marché de la ville, j'achète une pomme de terre bien ronde.");
  const auto characters = component<Label>("SubsText").laid_out().characters();
  // Characters 55 and 68 are the p of pomme and the last e of terre. The line break must fall
  // between them, or there would be no second button to measure.
  const CharacterBox &first = characters[55], &last = characters[68];
  ASSERT_LT(first.line, last.line);
  ASSERT_EQ(object("Words").child_count(), 2);
  const auto world_x = [](float x) { return object("SubsText").to_world({x, 0, 0}).x; };
  EXPECT_NEAR(object("Words").child(0).rect().world_bounds().min.x, world_x(first.quad.min.x), 3);
  EXPECT_NEAR(object("Words").child(1).rect().world_bounds().max.x, world_x(last.quad.max.x), 3);
}

TEST_F(Subtitles, InATimelineLessonAWordPausesAndResumesTheStepper) {
  load_lesson();
  const FakeStepper& stepper = object("Canvas").add<FakeStepper>();
  say("Bix: Joyeux Noël !");
  tap("Words/Noël");
  EXPECT_EQ(text_of("Card/French"), "Noël");
  EXPECT_EQ(stepper.calls, "pause ");
  tap("CloseWord");
  EXPECT_EQ(stepper.calls, "pause resume ");
}

}  // namespace
}  // namespace rilobix
