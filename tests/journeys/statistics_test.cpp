/*
 * Checks the statistics screens against made-up profiles: the bar graphs of modules, lessons and
 * questions, the curve of past sessions, and the list with its stars. Two plain tests cover layout
 * arithmetic and the sorting of scene names. For the rest, open_with writes the list of scenes,
 * restarts the app, puts the profile into the live Player and only then opens a screen, so that
 * the screen finds the data when it starts. The tests then tap through the levels and compare
 * texts, slots and star fills.
 */
#include "core/learner/player.h"
#include "engine/base/text.h"
#include "engine/ui/graphics/image.h"
#include "progress/statistics/bar_graph.h"
#include "progress/statistics/module_titles.h"
#include "progress/statistics/session_history.h"
#include "progress/statistics/statistics_list.h"
#include "support/journey.h"
#include "support/large_profile.h"
#include "support/scored_module.h"

namespace rilobix {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::FloatNear;
using testing::IsEmpty;
using testing::SizeIs;

TEST(GraphLayout, SlotsDivisionsAndTexts) {
  graphInfo info{.minElementWidth = 60, .maxElementWidth = 150, .X_startOffset = 50, .X_endOffset = 50};
  for (const auto& [count, shown, width] :
       {std::tuple(20, 15, 60.0f), {4, 4, 150.0f}, {9, 9, 100.0f}, {7, 7, 900.0f / 7}}) {
    EXPECT_EQ(info.getNbreOfElementsToDisplay(1000, count), shown);
    EXPECT_EQ(info.elementWidth, width);
  }
  std::vector<int> divisions;
  // The divisions move along a ladder of 2, 4, 5, 10, 20 and 25, each of which divides 100 evenly,
  // and stay put at either end.
  for (const int step : {1, 1, 1, -1, -1, -1, -1, -1, -1}) {
    info.change_divisions(step);
    divisions.push_back(info.nbreOf_Y_Separators);
  }
  EXPECT_THAT(divisions, ElementsAre(20, 25, 25, 20, 10, 5, 4, 2, 2));
  // 3600 + 2 * 60 + 5.4 s: the fraction is dropped. In the next case the hours run on past 24
  // instead of starting a new day.
  EXPECT_EQ(format_duration(3725.4f), "01:02:05");
  EXPECT_EQ(format_duration(90000), "25:00:00");
  // In floats this product lies slightly above 30, so the text has to be rounded.
  EXPECT_EQ(format_axis_value(0.3f * 100), "30");
}

TEST(StatisticsList, GroupsLessonScenesByModuleNumber) {
  EXPECT_THAT(
      modules_of({"M10_L1", "M2_L2", "M2_MenuScene", "Stats", "xM3_L1", "M2_L10", "M2_L2"}),
      ElementsAre(ListedModule{"M2", {"2", "10"}}, ListedModule{"M10", {"1"}}, ListedModule{"xM3", {"1"}}));
}

class Statistics : public Journey {
 protected:
  void open_with(const UserData& profile, const std::string& scene,
                 graphCallType call = graphCallType::generalCall, std::string module = {}) {
    // This entry keeps the list from being empty when the profile has no modules.
    std::string scene_list = "M50_L1\n";
    for (const auto& played : profile.modules) {
      for (const auto& lesson : played->lessons)
        scene_list += played->nomModule + "_" + lesson->lessonName + "\n";
    }
    content.write("BuildSettings.txt", scene_list);
    restart();
    load("objects: [{prefab: prefabs/Bootstrap}]", "BeforeStats");
    // The casts pick one base part each, so the profile's data is copied into the Player and its
    // open records into the collector, and the rest of both objects is left alone.
    static_cast<Profile&>(*Player::self()) = profile;
    static_cast<OpenRecords&>(*Player::self()->collector) = profile;
    Player::self()->currentGraphCallType = call;
    Player::self()->nameOfTheSelectedModuleFromModulesMenu = std::move(module);
    start(scene);
  }

  static std::string slots(const PagedGraph& panel) {
    std::vector<std::string> names;
    for (const Ref<Object>& slot : panel.XelementsObjs) names.push_back(slot->name());
    return text::join(names, " ");
  }
  static std::vector<float> stars_of(std::string_view path) {
    std::vector<float> fills;
    for (const Ref<Object>& star : object(path).children())
      fills.push_back(std::min(1.0f, star->child(0).get<Image>()->fill_amount));
    return fills;
  }
};

TEST_F(Statistics, ALearnerWhoHasNotPlayedSeesEmptyScreens) {
  start("Stats");
  tap("Enter");
  screenshot("stats_empty");
  tap("History tab");
  frames();
  EXPECT_THAT(component<graphHistory>("History").XelementsObjs, IsEmpty());
  tap("Stars tab");
  wait_for_scene("ProfileStats");
  tap_when_ready("Salutations 1/Header");
  screenshot("stats_empty_list");
  EXPECT_THAT(stars_of("Learner/Stars"), ElementsAre(0, 0, 0));
}

TEST_F(Statistics, AHistoryWithoutSessionsShowsNoTitleAndAnAxisOnlyForAnEmptyList) {
  for (const bool absent : {true, false}) {
    SCOPED_TRACE(absent ? "absent" : "empty");
    UserData profile;
    profile.playerName = "Zoé";
    // A list that is absent and one that is present but empty are different states: the axis with
    // its "100" appears only for the second.
    if (!absent) profile.oldSessionsElements = StoredList<sessionElement>{};
    open_with(profile, "Stats");
    tap("History tab");
    frames();
    const graphHistory& history = component<graphHistory>("History");
    EXPECT_EQ(shows_text("100"), !absent);
    EXPECT_THAT(history.XelementsObjs, IsEmpty());
    EXPECT_FALSE(history.graphUi->TitleImage->enabled());
  }
}

TEST_F(Statistics, BarsPageAndLeadDownToTheQuestions) {
  open_with(large_profile(), "Stats");
  const graph& bars = component<graph>("Bars");
  EXPECT_EQ(slots(bars), "M1 M2 M3 M4 M5");
  EXPECT_FALSE(can_tap("Earlier"));
  screenshot("stats_modules");

  // Goes to the far end of the modules to reach M9, the one whose figures are compared.
  for (int i = 0; i < 4; ++i) tap("Later");
  tap("Marks/M9");
  EXPECT_TRUE(shows_text("Ville"));
  EXPECT_EQ(text_of("Duration/Value"), "00:25:12");
  tap("Enter");
  tap("Marks/L2");
  EXPECT_EQ(text_of("Progress/Value"), "38%");
  tap("Less");
  screenshot("stats_lessons");
  // Enter leads one level down, from modules to lessons to questions, and Up leads back the same
  // way. On the level of questions no duration is shown.
  tap("Enter");
  tap("Marks/P3");
  EXPECT_EQ(text_of("Question/Name"), ": P3-Qcm");
  EXPECT_EQ(text_of("Right/Value") + "/" + text_of("Wrong/Value"), "5/0");
  EXPECT_FALSE(is_shown("Duration"));
  resize_window(1024, 768);
  screenshot("stats_questions");

  tap("Up");
  EXPECT_EQ(text_of("Figures/Lesson"), "L1");
  tap("Up");
  EXPECT_EQ(slots(bars), "M1 M2 M3 M4 M5");
  EXPECT_FALSE(is_shown("Up"));

  // A module button opens the module's lessons, and stays on the modules without any recorded.
  UserData profile = large_profile();
  // With a "0" added to their names the fourth module's recorded lessons no longer match real
  // ones, so a call for M4 finds nothing to open.
  for (lessonHistory& played : profile.globalSession->modulesPlayed.at(3).lessons_histories)
    played.lessonName += "0";
  for (const auto& [module, shown] : {std::pair("M3", "L1 L2 L3 L4 L5"), {"M4", "M1 M2 M3 M4 M5"}}) {
    open_with(profile, "Stats", graphCallType::fromModuleCall, module);
    EXPECT_EQ(slots(component<graph>("Bars")), shown);
    // The names are char pointers here, so one side is made a string_view to compare the text and
    // not the addresses.
    EXPECT_EQ(is_shown("Up"), module == std::string_view("M3")) << module;
  }
}

TEST_F(Statistics, TheHistoryOpensOnTheNewestSessionsAndKeepsItsBubbleInside) {
  UserData profile = large_profile();
  // The lowest and the highest score put dots at the bottom and the top of the graph, where a
  // bubble is most likely to stick out.
  profile.oldSessionsElements.at(98).score = 0;
  profile.oldSessionsElements.at(97).score = 100;
  open_with(profile, "Stats");
  tap("History tab");
  frames();
  const graphHistory& history = component<graphHistory>("History");
  const Object& lines = *history.graphUi->linesConnectingDotsContainer;
  EXPECT_EQ(history.shiftamount, 94);
  EXPECT_EQ(lines.child_count(), 5);

  const Rect area = history.graphUi->backGround->rect().world_bounds();
  for (const Ref<Object>& dot : history.XelementsObjs) {
    tap(*dot);
    const Rect bubble = object("Bubble").rect().world_bounds();
    // If cutting the bubble to the graph's area changes nothing, the bubble lies wholly inside.
    EXPECT_EQ(bubble.intersection(area), bubble) << dot->name();
  }
  // These figures belong to the dot tapped last in the loop.
  EXPECT_EQ(text_of("Duration/Value"), "02:28:30");
  EXPECT_EQ(text_of("Bubble"), "53");
  screenshot("stats_history");

  tap("Earlier");
  EXPECT_EQ(lines.child_count(), 6) << "a last segment leads on from the score of 0";
  EXPECT_EQ(history.XelementsObjs.back()->get<Image>()->color, history.graphElementsColor);
  EXPECT_FALSE(is_shown("Bubble"));
}

// The fills as they are set, above 1 too, and whole stars compared exactly.
TEST_F(Statistics, TheListHasAWholeStarFromEachLimitAndNotJustUnderIt) {
  const auto about = [](float fill) { return FloatNear(fill, 1e-4f); };
  // The expected fills follow from limits at 0, 0.33 and 0.66, with three times the distance above
  // a limit as the partial fill. 13/20 is 0.65, so the first star is whole and the second gets
  // (0.65 - 0.33) * 3 = 0.96. At exactly 33/50 = 0.66 the second is whole and the third still
  // empty.
  const struct {
    const char* module;
    std::vector<std::pair<int, int>> lessons;
    std::vector<testing::Matcher<float>> fills;
  } kCases[] = {
      {"M1", {{4, 4}}, {1, 1, 1}},
      {"M2", {{99, 100}}, {1, 1, about(0.99f)}},
      {"M3", {{33, 50}}, {1, 1, 0}},
      {"M4", {{2, 3}}, {1, 1, about(0.02f)}},
      // 0.66 and 0.33 as means, which floats work out a rounding below the limit.
      {"M5", {{1, 1}, {8, 25}}, {1, 1, 0}},
      {"M6", {{1, 2}, {4, 25}}, {1, 0, 0}},
      {"M7", {{13, 20}}, {1, about(0.96f), 0}},
      {"M8", {{33, 100}}, {1, 0, 0}},
      {"M9", {{8, 25}}, {about(0.96f), 0, 0}},
  };
  UserData profile;
  profile.playerName = "Zoé";
  for (const auto& [id, lessons, fills] : kCases) profile.modules.push_back(scored_module(id, lessons));
  open_with(profile, "ProfileStats");

  for (const auto& [id, lessons, fills] : kCases) {
    // Reads the fills directly and not through stars_of, whose cap at 1 would hide a star that was
    // set too high.
    std::vector<float> shown;
    for (const Ref<Object>& star : object(listed_module_title(id) + "/Header/Stars").children())
      shown.push_back(star->child(0).get<Image>()->fill_amount);
    EXPECT_THAT(shown, ElementsAreArray(fills)) << id;
  }
}

TEST_F(Statistics, TheListShowsStarsAndOnePointPerCompletion) {
  UserData profile = large_profile();
  profile.modules.resize(3);
  profile.modules[0]->lessons.resize(2);
  profile.modules[1]->lessons.resize(1);
  // The scene list will name this module as well, but only two sections are expected: neither M77
  // nor the added M50 gets one.
  profile.modules[2]->nomModule = "M77";
  const auto lesson = profile.modules[1]->lessons[0];
  // The lesson is shared through a pointer, so this changes the profile itself. One right and one
  // wrong make 0.5, and the second star gets (0.5 - 0.33) * 3 = 0.51.
  lesson->evals = {std::make_shared<Eval>("half", 1, 1)};
  lesson->NbEvals = 1;
  for (const int day : {9, 21})
    profile.modules[1]->historiqueLesson.set(DateTime::from_civil(2025, 11, day), lesson);
  open_with(profile, "ProfileStats");

  EXPECT_THAT(component<StatsHandler>("Modules/Scroll View").sectionsContainer->children(), SizeIs(2));
  EXPECT_THAT(stars_of("Salutations 2/Header/Stars"), ElementsAre(1, FloatNear(0.51f, 1e-4f), 0));
  EXPECT_THAT(object("Salutations 2/Lessons").children(), SizeIs(1));
  EXPECT_THAT(
      object("Salutations 2").in_children<CurveSystem>(Inactive::include)->pointsList,
      ElementsAre(PointCooardinates{"9/3", 2}, PointCooardinates{"9/11", 2}, PointCooardinates{"21/11", 2}));
  tap("Salutations 1/Header");
  StatsHandler& list = component<StatsHandler>("Modules/Scroll View");
  // The name is given in lower case and must still find M2.
  list.ScrollToElement(list.FindElementIndexByName("m2"));
  frames(2);
  EXPECT_TRUE(is_shown("Salutations 2/Lessons/Lesson 1"));
  screenshot("stats_list");

  // A fresh profile is made, because the first one was cut down and edited.
  open_with(large_profile(), "ProfileStats");
  tap("Hôtel/Header");
  screenshot("stats_list_large");
}

}  // namespace
}  // namespace rilobix
