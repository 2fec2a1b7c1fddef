/*
 * Checks three rules of the activities: when a selection counts as right, which categories an item
 * belongs to, and what a score entry keeps of several visits. The first two tests pass hand-made
 * options straight to free functions, while the last one feeds visits to a single entry and reads
 * back its score.
 */
#include <gmock/gmock.h>

#include "activities/boards/falling_items.h"
#include "activities/lesson/activity_stats.h"
#include "activities/questions/multiple_choice.h"
#include "support/scene_fixture.h"
#include "support/sounds.h"

namespace rilobix {
namespace {

Option option(ActivityOption fields) { return std::make_shared<ActivityOption>(std::move(fields)); }

TEST(MultipleChoice, JudgesASelectionByItsMode) {
  const Option a = option({.isCorrect = true}), b = option({.isCorrect = true}), c = option({});
  const struct {
    std::vector<Option> selected;
    bool any, all;
  } cases[] = {{{}, false, false}, {{a}, true, false}, {{b, a}, true, true}, {{b, c}, false, false}};
  // Picking nothing is wrong in both modes, the order of picking does not matter, and one wrong
  // pick spoils a selection even for Any.
  for (const auto& [selected, any, all] : cases) {
    EXPECT_EQ(is_right_selection({a, b, c}, selected, AnyOrAll::Any), any) << selected.size();
    EXPECT_EQ(is_right_selection({a, b, c}, selected, AnyOrAll::All), all) << selected.size();
  }
}

TEST(FallingItems, AnItemMayBelongToSeveralCategories) {
  const auto tomato = silent_clip("Tomate", 1);
  const std::vector<Option> options{option({.note = "Fruits", .clip = tomato}),
                                    option({.note = "légumes", .clip = tomato}), nullptr,
                                    option({.clip = silent_clip("chat", 1)})};
  // The null option must be passed over, and both the clip's name and the note match whatever
  // their case, accented letters included.
  EXPECT_TRUE(belongs_to_category(options, "tomate", "fruits"));
  EXPECT_TRUE(belongs_to_category(options, "Tomate", "LÉGUMES"));
  EXPECT_FALSE(belongs_to_category(options, "chat", "Fruits"));
  // The "chat" option has no note, which must not count as a match for an empty category.
  EXPECT_FALSE(belongs_to_category(options, "chat", ""));
}

using ActivityStatistics = SceneTest;

TEST_F(ActivityStatistics, KeepOnlyTheLatestVisit) {
  ActivityStats entry;
  EXPECT_EQ(entry.GetLastScore(), 0);
  entry.AddStats(Stat(0, 2));
  entry.AddStats(Stat(3, 1));
  Stat from_the_future(1, 0);
  from_the_future.entryTime = from_the_future.entryTime.plus_seconds(3601);
  entry.AddStats(from_the_future);
  // Each visit replaces the one before, but one dated an hour and a second ahead is not kept. What
  // stays is the second, 3 / (3 + 1) = 0.75.
  EXPECT_EQ(entry.stats.size(), 1u);
  EXPECT_EQ(entry.GetLastScore(), 0.75f);
}

}  // namespace
}  // namespace rilobix
