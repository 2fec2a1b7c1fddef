/*
 * Finds the talks below the tasks container, hides their plain labels and adds a subtitle panel to
 * their steps. It runs whenever the component is enabled, and the two dialogue options decide
 * which steps get a panel and which get word buttons.
 */
#include "lesson_scene/subtitles/subs_spawner.h"

#include "core/helpers/find_object.h"
#include "engine/dialogue/talk.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "engine/ui/graphics/label.h"
#include "lesson_scene/dictionary/dictionary_screen.h"
#include "lesson_scene/staging/dialogue_step.h"
#include "lesson_scene/subtitles/subtitle_panel.h"

namespace rilobix {

void SubsSpawner::describe(Type<SubsSpawner>& type) {
  type.field("textScrollPrefab", &SubsSpawner::textScrollPrefab)
      .field("highlighterPrefab", &SubsSpawner::highlighterPrefab)
      .field("onlyShowSubsInDialogue", &SubsSpawner::onlyShowSubsInDialogue)
      .field("onlyShowPictionaryInDialogue", &SubsSpawner::onlyShowPictionaryInDialogue)
      .field("tasksContainer", &SubsSpawner::tasksContainer);
}

void SubsSpawner::on_enable() {
  if (!tasksContainer) tasksContainer = find_object("Tasks");
  BuildSubScrollPlatforms();
}

void SubsSpawner::BuildSubScrollPlatforms() {
  const auto dictionary = find_component<DicoMenuScript>(Inactive::include);
  // Leaving here keeps the plain labels visible, since equip() is what hides them.
  if (!tasksContainer || !textScrollPrefab || !dictionary) return;
  for (const auto& talk : tasksContainer->all_in_children<Talk>(Inactive::include)) {
    if (talk->display) equip(*talk, *dictionary);
  }
}

void SubsSpawner::equip(Talk& talk, DicoMenuScript& dictionary) const {
  // The label is made transparent and not disabled, because the panel goes on reading its text.
  talk.display->color.a = 0;
  Object& step = talk.object();
  const bool dialogue = is_staged_dialogue(step);
  if (onlyShowSubsInDialogue && !dialogue) return;
  // The prefab's name is how an earlier panel is recognised.
  if (!FindObj::FindChildByNameV2(step, textScrollPrefab->name))
    textScrollPrefab->instantiate(step).set_sibling_index(0);

  const auto panel = step.in_children<PictionaryInSubsHandler>(Inactive::include);
  if (!panel) return;
  if (onlyShowPictionaryInDialogue) {
    panel->activateHighlighting = dialogue;
    // Such a panel is not initialised from here.
    if (!dialogue) return;
  }
  if (highlighterPrefab) panel->highlighterButtonPrefab = highlighterPrefab;
  panel->dicoMenuScript = dictionary;
  // Must come after the fields are set: Init() searches the scene for a dictionary when none is
  // given.
  panel->Init();
}

}  // namespace rilobix
