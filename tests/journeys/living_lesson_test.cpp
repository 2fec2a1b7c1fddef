/*
 * Watches a lesson while it plays: who speaks, how the subtitles colour the words, which picture
 * is up, and whether the word buttons lie over their words. From there it follows a word into its
 * card and the pause menu into the dictionary, with its themes, search and long lists. The fixture
 * reads the live scene anew on each call, so a check describes the moment at which it runs, and
 * tests first wait for a line or step. enter() has to come first, as it opens the lesson and jumps
 * to a step by its dot, counted from 0.
 */
#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/base/clock.h"
#include "engine/base/text.h"
#include "engine/render/texture.h"
#include "engine/render/world/mesh_renderer.h"
#include "engine/text/rich_text.h"
#include "engine/timeline/director.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "lesson_scene/subtitles/subtitle_panel.h"
#include "support/lesson_journey.h"

namespace rilobix {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;

class LivingLesson : public LessonJourney {
 protected:
  void enter(int step, const std::string& language = "en-GB") {
    open_lesson("M1_L1", language);
    tap("StartPage/Card/Start");
    tap(fmt::format("dot {}", step));
  }

  static PictionaryInSubsHandler& panel() {
    // Includes inactive objects, so the panel is found even while it is hidden.
    return *activity().object().in_children<PictionaryInSubsHandler>(Inactive::include);
  }
  static Label& subtitles() { return *panel().textField; }
  void wait_for_line(std::string_view words) {
    // Tags are removed first because the colouring can split a phrase: "<color=blue>Rilo:
    // Bonjour,</color> Bix" does not contain "Bonjour, Bix" until they are gone.
    wait_until(words, [&] { return text::contains(strip_tags(subtitles().text()), words); });
  }

  // Those whose mouths open wide within the next second.
  std::vector<std::string> speakers() {
    // A set, so a speaker seen in many frames counts once and the names come out in alphabetical
    // order. Calling this lets 60 frames go by, and the dialogue moves on meanwhile.
    std::set<std::string> found;
    for (int i = 0; i < 60; ++i, frames()) {
      for (const std::string name : {"Rilo", "Bix", "Quilmo"}) {
        if (component<SkinnedMeshRenderer>(name + "/Model/Body").blend_shape_weight("openMouth") > 25)
          found.insert(name);
      }
    }
    return {found.begin(), found.end()};
  }

  // Empty while the frame is hidden.
  static std::string illustration() {
    const MeshRenderer& frame = component<MeshRenderer>("Illustration/Frame/Picture");
    return frame.active_and_enabled() ? frame.material.main_texture->name : "";
  }

  // The letters whose middles lie under each word button.
  static std::vector<std::string> linked_words() {
    std::vector<std::string> words;
    for (const Ref<Object>& button : panel().wordsContainer->children()) {
      std::u32string covered;
      for (const CharacterBox& box : subtitles().laid_out().characters()) {
        // Letters and buttons are compared in world coordinates. Testing the middle of a letter
        // keeps a neighbour out when the button merely touches its edge.
        const Vec2 middle(subtitles().object().to_world(Vec3(box.quad.center(), 0)));
        if (button->rect().world_bounds().contains(middle)) covered += box.character;
      }
      // A button may also cover the space beside its word, which is not a fault, so the ends are
      // trimmed.
      words.push_back(text::trim(text::encode(covered)));
    }
    return words;
  }
};

TEST_F(LivingLesson, ThreeCharactersTalkInTurnWithKaraokeAndPictures) {
  enter(1);
  wait_for_line("Bonjour, Bix");
  // The colour ends after the part already spoken, so "Bix" still stands outside the tag.
  EXPECT_THAT(subtitles().text(), testing::StartsWith("<color=blue>Rilo: Bonjour,</color> Bix"));
  EXPECT_THAT(speakers(), ElementsAre("Rilo"));
  wait_for_line("Bonjour, Rilo");
  // The first speaker's line stays above, coloured to its end, while the second line starts its
  // own colour.
  EXPECT_THAT(subtitles().text(), HasSubstr("Ça va ?</color>\n<color=green>Bix: Bonjour,</color>"));
  EXPECT_THAT(speakers(), ElementsAre("Bix"));
  wait_for_line("M. Quilmo: Bonjour");
  EXPECT_THAT(speakers(), ElementsAre("Quilmo"));
  EXPECT_EQ(illustration(), "");
  screenshot("dialogue_quilmo");

  for (const char* picture : {"chat", "chien", "pomme"}) {
    wait_for_line(picture);
    seconds(0.5);
    EXPECT_EQ(illustration(), picture);
    screenshot(fmt::format("dialogue_{}", picture));
  }
  // Leaves while the last picture is still up: the frame must be cleared and the third character
  // put away.
  tap("Navigation/Next");
  EXPECT_EQ(illustration(), "");
  EXPECT_FALSE(object("Quilmo").active());
}

TEST_F(LivingLesson, InAnExerciseTheSpeakerGesturesWhileTheOtherListens) {
  enter(2);
  wait_for_line("le chat");
  seconds(0.8);
  EXPECT_THAT(object("Rilo").in_children<Animator>()->state(), HasSubstr("Talk"));
  EXPECT_THAT(object("Bix").in_children<Animator>()->state(), HasSubstr("Listen"));
  screenshot("exercise_talk");
}

TEST_F(LivingLesson, AnExerciseShowsTheIllustrationOfItsOptionUntilItIsLeft) {
  enter(5);
  // The option needs its picture before the wait, because the frame is checked as soon as the wait
  // returns.
  activity().options[0]->illustration = assets().load<Texture>("pictures/soleil");
  wait_for_step("P6");
  EXPECT_EQ(illustration(), "soleil");
  tap("Navigation/Next");
  EXPECT_EQ(illustration(), "");
}

TEST_F(LivingLesson, EachButtonLiesOverItsWordAndOpensItsEntry) {
  enter(1);
  wait_for_line("Et là");
  const auto expected = testing::UnorderedElementsAre("Bonjour", "Bonjour", "Bonjour", "amis", "soleil",
                                                      "animaux", "regarde", "chat");
  // The text must run over more than five lines, so that the buttons are tested across line breaks
  // and not just along one row.
  EXPECT_GT(subtitles().laid_out().line_count(), 5) << "M. Quilmo's line wraps before \"animaux\"";
  EXPECT_THAT(linked_words(), expected);
  resize_window(1024, 768);
  // Gives the text and its buttons time to be laid out again for the new width.
  frames(2);
  EXPECT_THAT(linked_words(), expected);
  screenshot("dialogue_4_3");

  tap("Words/cha[t]");
  const double paused_at = activity().director->time();
  seconds(1);
  // An exact comparison is right here: a stopped timeline must not advance at all, even while the
  // card is open.
  EXPECT_EQ(activity().director->time(), paused_at);
  EXPECT_FALSE(is_shown("PauseMenu") || is_shown("Dictionary"));
  EXPECT_EQ(text_of("Card/French"), "un chat");
  EXPECT_EQ(text_of("Card/Translation"), "cat");
  tap("Listen");
  EXPECT_EQ(times_heard("dictionary_Rilo_chat"), 1);
  screenshot("word_4_3");

  tap("CloseWord");
  EXPECT_EQ(app_clock().time_scale, 1);
  // Closing the card plays the step from its start, so its first line comes round again. That line
  // has no linked words, and buttons left over from the longer text would show up in
  // linked_words().
  wait_for_line("Bonjour, Bix");
  EXPECT_EQ(subtitles().laid_out().line_count(), 1);
  EXPECT_THAT(linked_words(), ElementsAre());
}

TEST_F(LivingLesson, ThePauseMenuOpensTheThemesAndTheSearch) {
  enter(0, "es-ES");
  tap("PauseButton");
  screenshot("pause_menu");
  tap("OpenDictionary");
  screenshot("dictionary_themes");
  tap_text("les animaux");
  screenshot("dictionary_words");
  tap_text("un oiseau");
  EXPECT_TRUE(is_shown("Male/Selected"));
  // This word has one gender only, so the other button is not offered.
  EXPECT_FALSE(is_shown("Female"));
  tap("Plural");
  EXPECT_EQ(component<Label>("Card/French").text(), "des oiseaux");
  EXPECT_EQ(text_of("Card/Translation"), "pájaros");
  EXPECT_EQ(component<Image>("Card/Gender").color, kBlue);
  tap("Card/French");
  // Reads the label's raw text, since the marks that the tap adds exist only as tags.
  EXPECT_THAT(component<Label>("Card/French").text(),
              testing::AllOf(HasSubstr("<u>s"), HasSubstr("<size=42>x")));
  screenshot("dictionary_marks");
  tap("CloseWord");
  // The card was opened from the pause menu, so closing it must leave the game paused. Closed over
  // a running lesson, as in the test above, it sets time going again.
  EXPECT_EQ(app_clock().time_scale, 0);

  fill_in("Search", "po");
  // Counted before the next letter is typed, so that "po" can be shown to match more than the
  // three results of "pom".
  const int found = object("Results/Viewport/Content").child_count();
  type("m");
  EXPECT_GT(found, 3);
  EXPECT_EQ(object("Results/Viewport/Content").child_count(), 3);
  screenshot("dictionary_search");
  // The field now holds "pommed", which matches "une pomme de terre" with its spaces ignored. As
  // the only match, its card opens without a tap.
  type("med");
  EXPECT_EQ(text_of("Card/French"), "une pomme de terre");
  tap("CloseWord");
  tap_text("des pommes");
  // A result in the plural must open the card on that form, not on the singular.
  EXPECT_TRUE(is_shown("Plural/Selected"));
  tap("CloseWord");
  tap("AllThemes");
  EXPECT_TRUE(shows_text("las acciones"));
  tap("CloseDictionary");
  tap("Resume");
  EXPECT_EQ(app_clock().time_scale, 1);
}

// A theme or a search of many words shows the same tiles in the same order, each made as it scrolls into
// view.
TEST_F(LivingLesson, TheDictionaryMakesTheTilesOfALongListAsTheyScrollIntoView) {
  constexpr int kWords = 150;
  std::vector<std::string> words, found;
  for (int i = 1; i <= kWords; ++i) {
    words.push_back(fmt::format("mot {:03}", i));
    // Padding to three digits makes this prefix pick "mot 100" to "mot 150", 51 words, and leaves
    // out "mot 010".
    if (words.back().starts_with("mot 1")) found.push_back(words.back());
  }
  std::string entries;
  for (const std::string& word : words) {
    // Doubled braces come out as single ones, and {0} puts the same word in all three places.
    entries += fmt::format(
        "{{id: {0}, variants: [{{textFr: {0}, id: {0}, textEn: palabra, image: "
        "pictures/word_chat}}]}},",
        word);
  }
  // Written before the lesson opens, so that the dictionary finds these entries when it is read.
  content.write("dictionary/es-ES.yaml",
                "{language: languages/es-ES, themes: [{themeEn: words, themeFr: les mots, "
                "logo: pictures/theme_animals, words: [" +
                    entries + "]}]}");
  // Scrolls a page until the expected number of tiles is active and returns their words in child
  // order. The list is gathered afresh after each drag, so no word is counted twice. If tiles stop
  // appearing, it gives up after 100 rounds and the caller's comparison shows what was missing.
  const auto shown_words = [&](std::string_view page, std::size_t expected) {
    Object& tiles = object(fmt::format("{}/Viewport/Content", page));
    std::vector<std::string> shown;
    for (int drags = 0; drags < 100; ++drags) {
      shown.clear();
      for (const Ref<Object>& tile : tiles.children()) {
        if (tile->active()) shown.push_back(strip_tags(tile->child(1).get<Label>()->text()));
      }
      if (drags == 0) {
        // Guards against making the whole list at once: fewer than 75 of 150 tiles may exist at
        // first, and fewer than 25 of 51.
        EXPECT_LT(shown.size(), expected / 2) << page << " before any scrolling";
      }
      if (shown.size() >= expected) break;
      drag_by(fmt::format("{}/Viewport", page), {0, 400});
    }
    return shown;
  };
  enter(0, "es-ES");
  tap("PauseButton");
  tap("OpenDictionary");
  tap_text("les mots");
  screenshot("dictionary_long_theme");
  EXPECT_THAT(shown_words("Theme", kWords), ElementsAreArray(words));
  screenshot("dictionary_long_theme_scrolled");
  fill_in("Search", "mot 1");
  screenshot("dictionary_long_search");
  EXPECT_THAT(shown_words("Results", found.size()), ElementsAreArray(found));
  screenshot("dictionary_long_search_scrolled");
}

TEST_F(LivingLesson, ArabicLinesReadFromTheRightAndTheDictionaryTranslatesIntoArabic) {
  enter(0, "ar-AL");
  wait_for_step("P1");
  const auto characters = subtitles().laid_out().characters();
  const auto line_end = std::ranges::find(characters, U'\n', &CharacterBox::character);
  // Compares the second character of the line with the second from its end: read from the right,
  // the earlier one has the larger x. If there were no line break, find() would return the end and
  // the whole text would count as the line.
  EXPECT_GT(characters[1].quad.min.x, line_end[-2].quad.min.x) << "the speaker stands on the right";
  screenshot("arabic_subtitles");
  tap("PauseButton");
  tap("OpenDictionary");
  tap_text("الطعام");
  screenshot("arabic_words");
  fill_in("Search", "الماء");
  // The search must also match the translation, and a single match opens its card directly.
  EXPECT_EQ(text_of("Card/French"), "l'eau");
  screenshot("arabic_word");
}

}  // namespace
}  // namespace rilobix
