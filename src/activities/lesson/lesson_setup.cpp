/*
 * Sets up a lesson after a scene has loaded. Creation subscribes to the scene event, and the
 * handler runs Init and then the steps that rely on what Init found. Within Init the activities
 * are gathered early, since the progress dots and the dubbing labels are worked out from that
 * list. The pause menu, the illustrations handler and the raycaster are searched for only while
 * their fields are unset, so references filled in beforehand win.
 */
#include <algorithm>

#include "activities/lesson/activities_manager.h"
#include "core/helpers/children.h"
#include "core/helpers/memory.h"
#include "core/languages/language_choice.h"
#include "core/learner/player.h"
#include "core/lesson/pause_menu.h"
#include "core/lesson/start_page.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/dialogue/dubbing.h"
#include "engine/scene/scenes.h"
#include "engine/scene/single.h"
#include "engine/scene/type.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "lesson_scene/dictionary/dictionary_screen.h"
#include "lesson_scene/illustrations/illustrations_handler.h"
#include "lesson_scene/staging/step_staging.h"

namespace rilobix {

// LoadScene goes through a lambda because it is overloaded: other activities call it with a scene
// name, and the lambda settles on the form that takes a bool. CleanRam is a helper outside the
// class, so it needs a lambda to be offered as an operation of this type.
void ActivitiesManager::describe(Type<ActivitiesManager>& type) {
  using Self = ActivitiesManager;
  type.field("responseAnimationBorder", &Self::responseAnimationBorder)
      .field("activityTitleTextContainer", &Self::activityTitleTextContainer)
      .field("validateButton", &Self::validateButton)
      .field("prevButton", &Self::prevButton)
      .field("nextButton", &Self::nextButton)
      .field("replayButton", &Self::replayButton)
      .field("subsButton", &Self::subsButton)
      .field("correctAnswerSfx", &Self::correctAnswerSfx)
      .field("wrongAnswerSfx", &Self::wrongAnswerSfx)
      .field("goodAnswerL2", &Self::goodAnswerL2)
      .field("dubsByLanguage", &Self::dubsByLanguage)
      .field("activitiesCanvasRaycaster", &Self::activitiesCanvasRaycaster)
      .field("subsOn", &Self::subsOn)
      .field("pauseMenu", &Self::pauseMenu)
      .field("startLessonPage", &Self::startLessonPage)
      .field("set", &Self::set)
      .field("unactiveActivityDotColor", &Self::unactiveActivityDotColor)
      .field("activeActivityDotColor", &Self::activeActivityDotColor)
      .field("progressDotsContainer", &Self::progressDotsContainer)
      .field("illustrationsHandle", &Self::illustrationsHandle)
      .operation("ResumeSession", &Self::ResumeSession)
      .operation("StartActivity", &Self::StartActivity)
      .operation("OnClickNextButton", &Self::OnClickNextButton)
      .operation("OnClickPreviousButton", &Self::OnClickPreviousButton)
      .operation("LoadScene", [](Self& self, bool increment) { self.LoadScene(increment); })
      .operation("Pause", &Self::Pause)
      .operation("PauseWithoutMenu", &Self::PauseWithoutMenu)
      .operation("Resume", &Self::Resume)
      .operation("OnClickToggleSubs", &Self::OnClickToggleSubs)
      .operation("CleanRam", [](Self&) { Extensions::CleanRam(); });
}

Ref<ActivitiesManager> ActivitiesManager::self() {
  return kept_or_first<ActivitiesManager>(Inactive::include);
}

// The dictionary is filled once here, while the work in the handler is repeated at each scene
// load.
void ActivitiesManager::on_create() {
  if (const auto dictionary = object().in_children<DicoMenuScript>(Inactive::include)) dictionary->FillData();
  scenes().scene_loaded.add(*this, [this](const Scene&) { on_scene_loaded(); });
}

void ActivitiesManager::on_disable() { Extensions::SetActive(activityTitleTextContainer, false); }

// The pause menu leads out of a lesson while the time stands still.
void ActivitiesManager::on_destroy() { app_clock().time_scale = 1; }

// Init has to come first: it may only then find pauseMenu, which is hidden two steps later.
void ActivitiesManager::on_scene_loaded() {
  log::info("scene changed!");
  Init();
  SpawnAvatars();
  Extensions::SetActive(pauseMenu, false);
  Extensions::CleanRam();
}

void ActivitiesManager::Init() {
  const std::string& scene = scenes().active().name;
  // The title stays only when the name holds both marks, as "M00_L01" does. "ProfileStats" has no
  // "_L", so it is hidden there.
  if (!text::contains(scene, "M") || !text::contains(scene, "_L"))
    Extensions::SetActive(activityTitleTextContainer, false);
  stage_lesson();
  app_clock().time_scale = 1;

  // This goes before the dots and the language, which both go through the list and would otherwise
  // work on an old or empty one.
  collect_activities();
  Extensions::SetActive(responseAnimationBorder, false);
  wire_buttons();
  SpawnProgressDots();
  // The search takes in inactive objects because the menu is switched off after each load and
  // would be missed otherwise.
  if (!pauseMenu) pauseMenu = object().in_children<PauseMenuScript>(Inactive::include);
  if (!illustrationsHandle)
    illustrationsHandle = object().in_children<IllustrationsHandler>(Inactive::include);
  if (illustrationsHandle) illustrationsHandle->AssignAllBindings();
  choose_language();
  show_start_page();
}

void ActivitiesManager::collect_activities() {
  // A list whose first entry already gives an activity is left alone. Otherwise it is rebuilt from
  // the children of "Tasks", inactive ones too, and each activity starts with a single blank Stat.
  if (const auto tasks = find_object("Tasks"); tasks && !activity_at(0)) {
    activities.clear();
    for (const auto& activity : tasks->all_in_children<Activity>(Inactive::include))
      activities.push_back({activity, {Stat()}});
  }
  // All activities are switched off here, so that none shows until it is started.
  for (const ActivityStats& entry : activities) Extensions::SetActive(entry.activity, false);
  if (const auto first = step(0); first && !activitiesCanvasRaycaster)
    activitiesCanvasRaycaster = first->in_parents<RayCaster>(Inactive::include);
}

// The handlers are put in with set, as this runs again at each scene load and handlers that piled
// up would act several times for one click.
void ActivitiesManager::wire_buttons() {
  if (nextButton) nextButton->clicked.set(*this, [this] { OnClickNextButton(); });
  if (prevButton) prevButton->clicked.set(*this, [this] { OnClickPreviousButton(); });
  if (subsButton) subsButton->clicked.set(*this, [this] { OnClickToggleSubs(); });
  if (!replayButton) return;
  // The index is read at the time of the click, so the button repeats whichever activity is
  // current then, with the cast put to rest first.
  replayButton->clicked.set(*this, [this] {
    rest_cast(object(), set);
    StartActivity(currentActivityIndex);
  });
}

void ActivitiesManager::SpawnProgressDots() {
  if (activities.empty() || !progressDotsContainer) return;
  for (int index = 0; const Ref<Object>& dot : fill_from_template(*progressDotsContainer, step_count())) {
    dot->set_name(fmt::format("dot {}", index));
    // The index is captured by value, so each dot keeps its own step. It is raised only in the
    // last statement of the loop, after the name and the handler have used it: three steps give
    // "dot 0" to "dot 2", starting steps 0 to 2.
    dot->in_children<Button>()->clicked.set(*this, [this, index] {
      StartActivity(index);
      Resume();
    });
    colour_dot(index++, unactiveActivityDotColor);
  }
}

void ActivitiesManager::SpawnAvatars() { spawn_characters(set, steps()); }

void ActivitiesManager::choose_language() {
  languageToUse = index_for_language(dubsByLanguage);

  // Without a first language there is no identifier to hand out, and the dubs keep their own
  // labels.
  if (dubsByLanguage.empty() || !dubsByLanguage.front().language) return;
  for (const ActivityStats& entry : activities) {
    const auto dubbing = entry.activity ? entry.activity->object().get<Dubbing>() : nullptr;
    if (!dubbing) continue;
    // Entries without clips go before the relabelling, or one of them could take the label. With a
    // silent entry followed by a voiced one, the voiced one moves to the front and is given the
    // first language's identifier in place of its own.
    std::erase_if(dubbing->entries, [](const Dub& dub) { return dub.clips.empty(); });
    if (!dubbing->entries.empty())
      dubbing->entries.front().language = dubsByLanguage.front().language->identifier;
  }
}

void ActivitiesManager::show_start_page() {
  const std::string& scene = scenes().active().name;
  // The name is lowered first, so "M00_L01" is left out as well.
  if (!startLessonPage || text::lower(scene) == "m00_l01") return;
  // Under an inactive parent the page could not be seen even if switched on. A page without a
  // parent passes this test.
  if (const auto parent = startLessonPage->parent(); parent && !parent->active_in_hierarchy()) return;

  startLessonPage->set_active(true);
  const auto start = startLessonPage->in_children<Button>();
  start->clicked.remove_all();
  Wink(face_of(start), 0.1, 0.1, 4);
  // In such a scene the page is shown and its button winks, but the page is not populated and
  // currentLecon keeps its value.
  if (text::contains(scene, "ProfileStats")) return;

  if (const auto page = startLessonPage->in_children<StartPageHandler>()) page->Populate();
  start->clicked.add(*this, [this] { ResumeSession(); });
  if (const auto player = Player::self()) player->currentLecon = scene;
}

}  // namespace rilobix
