#include "core/persistent/persistent_layer.h"

#include "core/languages/language_registry.h"
#include "core/learner/player.h"
#include "support/scene_fixture.h"

namespace rilobix {
namespace {

using testing::ElementsAreArray;

class PersistentLayer : public SceneTest {
 protected:
  static constexpr std::string_view kBootstrapped = "objects: [{prefab: prefabs/Bootstrap}]";

  static std::vector<std::string> active_children() {
    std::vector<std::string> names;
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
    restart();
    load(kBootstrapped, first);
    const Ref<Player> player = Player::self();
    EXPECT_TRUE(player->SupportedLanguage) << first;
    EXPECT_EQ(LanguageSettings::actualLanguage()->identifier, "fr-FR");

    load(kBootstrapped, "M1_L2");
    EXPECT_EQ(find_components<Player>(Inactive::include), std::vector{player});
  }
}

TEST_F(PersistentLayer, TheNewerLayerWinsButTheFirstGeneral) {
  load("objects: [{prefab: prefabs/Persistent}, {name: First, General: }]", "One");
  const auto older = BackgroundProcessesesManager::instance();
  load("objects: [{prefab: prefabs/Persistent}, {name: Second, General: }]", "Two");
  frames();

  EXPECT_FALSE(older);
  EXPECT_TRUE(Player::self()->SupportedLanguage);
  EXPECT_EQ(General::instance()->name(), "First");
  EXPECT_FALSE(find_object("Second"));
}

}  // namespace
}  // namespace rilobix
