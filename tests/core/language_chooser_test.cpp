/*
 * Opens the language carousel as a learner would and taps through it, checking the order of its
 * items, the dialect it has selected and the language in the save. open() loads a fresh scene
 * around the carousel, so a test prepares the learner before calling it: by a stored save, or
 * through the Player that an earlier load created.
 */
#include "core/languages/language_chooser.h"

#include "core/learner/player.h"
#include "core/save/save_system.h"
#include "engine/ui/graphics/image.h"
#include "support/course_journey.h"

namespace rilobix {
namespace {

class LanguageChooser : public CourseJourney {
 protected:
  void open() {
    load(R"(
objects:
  - prefab: prefabs/Bootstrap
  - {prefab: prefabs/ui/canvas, children: [{prefab: prefabs/menus/language_carousel}]}
)");
  }
  static std::string order() {
    std::string names;
    for (const auto& item : object("Items").children()) names += item->name() + " ";
    return names + "> " + component<LanguageMenuScript>("Languages").selectedDialect->identifier;
  }
};

TEST_F(LanguageChooser, OpensAtTheLearnersDialectAndSavesEachChoice) {
  store_learner("player", "Modules_Menu", "ar-TU");
  open();
  EXPECT_EQ(order(), "en es ar > ar-TU");
  EXPECT_TRUE(component<Image>("ar-TU").material);

  tap("Left");
  EXPECT_EQ(order(), "ar en es > en-GB");
  EXPECT_EQ(saved("player").languageApp, "en-GB");
  EXPECT_FALSE(is_shown("ar-TU"));

  // The icon is animated, so one second later it has to show another sprite than this one.
  const auto shown = component<Image>("ar/Icon").sprite;
  seconds(1);
  EXPECT_NE(component<Image>("ar/Icon").sprite, shown);

  tap("Right");
  // Right moves the first item to the end: "ar en es" becomes "en es ar", then "es ar en".
  tap("Right");
  EXPECT_EQ(order(), "es ar en > ar-AL");
  EXPECT_FALSE(component<Image>("ar-TU").material);
  EXPECT_EQ(saved("player").languageApp, "ar-AL");
}

TEST_F(LanguageChooser, SavesNothingForALearnerWithoutAName) {
  load("objects: [{prefab: prefabs/Bootstrap}]");
  // The name is emptied before the menu opens; the choice then still reaches the Player in memory,
  // but no save appears.
  Player::self()->playerName = "";
  open();
  tap("Right");
  EXPECT_EQ(Player::self()->languageApp, "ar-AL");
  EXPECT_THAT(SaveSystem::stored_names(), testing::IsEmpty());
}

}  // namespace
}  // namespace rilobix
