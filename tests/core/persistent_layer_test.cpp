/*
 * Checks the objects that outlive a change of scene: the layer that holds the player and its
 * helpers, and the components of which one instance is in charge. Since they survive load(), a
 * test can load several scenes in a row and watch what the layer switches, keeps or replaces.
 * restart() is what gives a case a clean start.
 */
#include "core/persistent/persistent_layer.h"

#include <fmt/format.h>

#include "core/languages/label_translator.h"
#include "core/languages/language_registry.h"
#include "core/learner/player.h"
#include "profiles/older/recording_page.h"
#include "profiles/older/sign_up_buttons.h"
#include "support/scene_fixture.h"

namespace rilobix {
namespace {

using testing::ElementsAreArray;

class PersistentLayer : public SceneTest {
 protected:
  static constexpr std::string_view kBootstrapped = "objects: [{prefab: prefabs/Bootstrap}]";

  static std::vector<std::string> active_children() {
    std::vector<std::string> names;
    // Children are listed in their authored order, so a comparison with this list checks the order
    // as well.
    for (const auto& child : BackgroundProcessesesManager::instance()->object().children()) {
      if (child->active()) names.push_back(child->name());
    }
    return names;
  }
};

TEST_F(PersistentLayer, SwitchesItsChildrenToSuitTheScene) {
  load(R"(
objects:
  - name: Layer
    BackgroundProcessesesManager:
    children: [{name: Player}, {name: Localization}, {name: Mx_Ly_P}, {name: Loading}, {name: Tools}]
)",
       "M1_L1");
  // The rows run in order on one layer, so each starts from the state that the last one left. The
  // layer's Tools is off in M1_L2, whose scene has a Tools of its own, and on in the last row,
  // whose scene has none. M123_L45 does not get a lesson's helpers, but Old_M12_L3_bis does: the
  // lesson's number may stand inside a longer name.
  const struct {
    const char* scene;
    const char* root;
    std::vector<std::string> active;
  } kRoad[] = {
      {"M1_L2", "Tools", {"Player", "Localization", "Mx_Ly_P", "Loading"}},
      {"ProfileStats", "Any", {"Player", "Localization", "Mx_Ly_P"}},
      {"M1_MenuScene", "Any", {"Player"}},
      {"Modules_Menu", "Any", {"Player"}},
      {"M123_L45", "Any", {"Player"}},
      {"Old_M12_L3_bis", "Any", {"Player", "Localization", "Mx_Ly_P", "Tools"}},
  };
  for (const auto& [scene, root, active] : kRoad) {
    load(fmt::format("objects: [{{name: {}}}]", root), scene);
    EXPECT_THAT(active_children(), ElementsAreArray(active)) << scene;
  }
}

TEST_F(PersistentLayer, AnySceneCanBeTheFirstAndLaterOnesShareItsLearner) {
  for (const char* first : {"Opening Scene", "M1_L1", "M1_MenuScene"}) {
    // Without this the layer of the previous round would still be there, and the scene would not
    // be the first.
    restart();
    load(kBootstrapped, first);
    const Ref<Player> player = Player::self();
    EXPECT_TRUE(player->SupportedLanguage) << first;
    EXPECT_EQ(LanguageSettings::actualLanguage()->identifier, "fr-FR");

    load(kBootstrapped, "M1_L2");
    // Equality with a list of one proves both that the second bootstrap left no extra Player, not
    // even an inactive one, and that the survivor is the same object as before.
    EXPECT_EQ(find_components<Player>(Inactive::include), std::vector{player});
  }
}

TEST_F(PersistentLayer, TheNewerLayerWinsButTheFirstGeneral) {
  load("objects: [{prefab: prefabs/Persistent}, {name: First, General: }]", "One");
  const auto older = BackgroundProcessesesManager::instance();
  load("objects: [{prefab: prefabs/Persistent}, {name: Second, General: }]", "Two");
  frames();

  // A Ref to a destroyed component tests false. The layer and General follow opposite rules: the
  // newer layer replaces the older, whereas the second General goes and the first stays.
  EXPECT_FALSE(older);
  EXPECT_TRUE(Player::self()->SupportedLanguage);
  EXPECT_EQ(General::instance()->name(), "First");
  EXPECT_FALSE(find_object("Second"));
}

// The name of the kept one's object, and how many there are.
template <class T>
std::pair<std::string, std::size_t> single(Ref<T> (*accessor)()) {
  // Inactive ones count too, so a duplicate that was merely switched off would still show up in
  // the number.
  return {accessor()->object().name(), find_components<T>(Inactive::include).size()};
}

TEST_F(PersistentLayer, OfTheSingleInstancesThatGiveWayTheFirstIsKept) {
  // The lambdas capture nothing and so convert to plain function pointers, which lets accessors of
  // unrelated types share one table.
  const struct {
    const char* component;
    std::pair<std::string, std::size_t> (*kept)();
    std::size_t left;  // a second one removes itself or its object, or stays unused
  } cases[] = {
      {"LanguageRegistry: {languages: [languages/fr-FR]}",
       [] { return single(&LanguageRegistry::singleton); }, 1},
      {"LabelsTranslotor: ", [] { return single(&LabelsTranslotor::self); }, 2},
      {"UIManager: {dropDownQuestionUser: $list}", [] { return single(&UIManager::instance); }, 1},
      {"PlayNextIfFR: ", [] { return single(&PlayNextIfFR::self); }, 2},
      {"PlayNextSignUp: ", [] { return single(&PlayNextSignUp::self); }, 2},
  };
  for (const auto& [component, kept, left] : cases) {
    restart();
    // Doubled braces come out of fmt as single ones, and {0} puts the same component on both
    // objects. List is there for the $list reference of UIManager; the other cases have no use for
    // it.
    load(fmt::format(
        "objects: [{{name: First, {0}}}, {{name: Second, {0}}}, {{name: List, id: list, Dropdown: }}]",
        component));
    EXPECT_EQ(kept(), std::pair(std::string("First"), left)) << component;
  }
}

}  // namespace
}  // namespace rilobix
