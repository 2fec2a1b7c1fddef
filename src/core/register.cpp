/*
 * Announces the core's component types to the scene registry. Each call passes just a type, with
 * no name or object, so the includes above have to supply every type that is listed. The groups
 * roughly follow the folders of those includes, which helps to find the place for a new one.
 */
#include "core/register.h"

#include "core/helpers/children.h"
#include "core/helpers/collapse_handler.h"
#include "core/helpers/desactive.h"
#include "core/languages/bengali_codes.h"
#include "core/languages/first_name_word.h"
#include "core/languages/label_translator.h"
#include "core/languages/language_chooser.h"
#include "core/languages/language_registry.h"
#include "core/languages/localized_text.h"
#include "core/languages/translated_label.h"
#include "core/learner/player.h"
#include "core/lesson/help_button.h"
#include "core/lesson/lesson_data.h"
#include "core/lesson/pause_menu.h"
#include "core/lesson/start_page.h"
#include "core/menus/lesson_buttons.h"
#include "core/menus/module_list.h"
#include "core/navigation/load_scene.h"
#include "core/navigation/loading_overlay.h"
#include "core/navigation/scene_controls.h"
#include "core/persistent/inert_components.h"
#include "core/persistent/persistent_layer.h"
#include "core/save/resume_offer.h"
#include "core/save/test_profile_list.h"
#include "core/widgets/adjust_slider.h"
#include "core/widgets/decorations.h"
#include "core/widgets/key_tests.h"
#include "core/widgets/mesh_tools.h"
#include "core/widgets/step_animators.h"
#include "core/widgets/text_widgets.h"
#include "core/widgets/word_tiles.h"
#include "engine/scene/registry.h"

namespace rilobix {

// A component type that is added to the core needs its own line here to be registered by this
// function, and its header among the includes.
void register_core(Registry& registry) {
  registry.add<DeleteChilds>();
  registry.add<Desactive>();
  registry.add<CollapseHandler>();

  // The learner, the saved profiles and the parts of a lesson.
  registry.add<Player>();
  registry.add<SessionRecorder>();
  registry.add<ShowIfExist>();
  registry.add<ListeSave>();
  registry.add<LessonData>();
  registry.add<StartPageHandler>();
  registry.add<PauseMenuScript>();
  registry.add<OptionMenuScript>();
  registry.add<HelpButtonScript>();

  // Language choice and the texts that depend on it.
  registry.add<LanguageRegistry>();
  registry.add<LocalizedText>();
  registry.add<LabelsTranslotor>();
  registry.add<TranslatedLabel>();
  registry.add<LanguageMenuScript>();
  registry.add<LanguageItem>();
  registry.add<Gif>();
  registry.add<ChangeWithLanguage>();
  registry.add<KeyInput>();

  // Types from the persistent folder.
  registry.add<BackgroundProcessesesManager>();
  registry.add<LoadPrefab>();
  registry.add<DontDestroy>();
  registry.add<General>();
  registry.add<LoadingAndDownloadHandler>();
  registry.add<ProjectCleaner>();
  registry.add<DictationScript>();
  // `test` is a component type like its neighbours, despite its name, and dropping the line would
  // leave it unregistered.
  registry.add<test>();

  // Scene changes, the loading display and the controls of a scene. The lowercase `loadscene` is a
  // type name and has to be spelled as it is declared.
  registry.add<LoadingScreenBarSystem>();
  registry.add<loadscene>();
  registry.add<SceneMenuManager>();
  registry.add<MainMenuScript>();
  registry.add<Restart>();
  registry.add<Quit>();
  registry.add<RenderingManager>();
  registry.add<RotateBar>();

  // Menus of modules and lessons.
  registry.add<ModulesScoreHandler>();
  registry.add<UnlockLesson>();
  registry.add<UnlockMenu>();
  registry.add<LessonMenuScript>();

  // Widgets, which cover motion, text, meshes and animation.
  registry.add<ObjectMover>();
  registry.add<RotateIt>();
  registry.add<SacaleIt>();
  registry.add<RotateAnim>();
  registry.add<AircraftController>();
  registry.add<AdjustSlider>();
  registry.add<Underline>();
  registry.add<TextAlignment>();
  registry.add<CopyText>();
  registry.add<FixArabicText>();
  registry.add<VignetteScript>();
  registry.add<MaskableObject>();
  registry.add<SimplifyMesh>();
  registry.add<walking>();
  registry.add<Talking>();
  registry.add<Scale>();
  registry.add<ChangeCamera>();
}

}  // namespace rilobix
