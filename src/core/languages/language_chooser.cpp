/*
 * Runs the language carousel: enabling it starts a task that finds the item of the stored app
 * language and selects it. Selecting passes from the menu to the item, which raises its icon,
 * writes the choice back through set_app_language, and retranslates the page. An item with
 * dialects leaves that write to SelectDialect, so the stored dialect can still be read when its
 * buttons are shown. Menu and items share selectedLang and selectedDialect, which the items set on
 * the menu. The app's actual language is not changed here; only the page's labels are.
 */
#include "core/languages/language_chooser.h"

#include <algorithm>

#include "core/helpers/children.h"
#include "core/helpers/find_object.h"
#include "core/languages/label_translator.h"
#include "core/languages/translated_label.h"
#include "core/learner/player.h"
#include "core/save/save_system.h"
#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/events/ui_events.h"
#include "engine/ui/graphics/image.h"

namespace rilobix {
namespace {

constexpr std::string_view kPersistentScene = "Dont_Destroy_On_Load";
constexpr float kChosenLift = 50;
constexpr float kChosenScale = 1.3f;

// A build without the persistent scene counts as ready at once; otherwise the wait lasts until
// that scene is among the loaded ones.
bool persistent_scene_is_ready() {
  return !scenes().exists(kPersistentScene) ||
         std::ranges::count(scenes().loaded(), kPersistentScene, &Scene::name) > 0;
}

void translate_page(const Language& language) {
  TranslatedLabel::show_all_in(language);
  if (const auto translator = LabelsTranslotor::self()) translator->TranslateCurrentScene(language);
}

}  // namespace

void LanguageMenuScript::describe(Type<LanguageMenuScript>& type) {
  using Self = LanguageMenuScript;
  type.field("selectedIndex", &Self::selectedIndex)
      .field("selectedMaterial", &Self::selectedMaterial)
      .field("nextButton", &Self::nextButton)
      .field("currentLangButton", &Self::currentLangButton)
      .field("browsing_only", &Self::browsing_only)
      .operation("Init", &Self::Init)
      .operation("InitLang", &Self::InitLang)
      .operation("StartSliding", &Self::StartSliding)
      .operation("OnLanguageSelectedEvent", &Self::OnLanguageSelectedEvent)
      .operation("ToggleObject", &Self::ToggleObject)
      .operation("ChangeLanguageTo", &Self::ChangeLanguageTo);
}

void LanguageMenuScript::Init() {
  const bool was_live = active_and_enabled();
  object().set_active(true);
  // Activation runs on_enable only when the object goes from not live to live. If it was live
  // already, or stays inactive under an inactive parent, the selection has to be started by hand.
  if (was_live || !active_and_enabled()) on_enable();
}

void LanguageMenuScript::InitLang() {
  Init();
  object().set_active(false);
}

Object& LanguageMenuScript::items() const { return *object().in_children<Slider>(Inactive::include)->handle; }

Task LanguageMenuScript::select_app_language() {
  // Outside browsing, app_language() reads the Player, so the lookup waits for the persistent
  // scene first.
  co_await until(persistent_scene_is_ready);
  const std::vector<Ref<Object>> all = items().children();
  const std::string wanted = app_language();
  // The item's name is a prefix of the stored name: an item "en" matches a stored "en-GB". The
  // first match in child order wins, and without a match the first item is taken, so the row needs
  // at least one child.
  const auto found =
      std::ranges::find_if(all, [&](const auto& item) { return wanted.starts_with(item->name()); });
  Object& item = found == all.end() ? items().child(0) : **found;

  // The item's own language is shown first; select() may then replace it with one of the item's
  // dialects.
  selectedDialect = item.get<LanguageItem>()->language;
  OnLanguageSelectedEvent();
  // Only browsing turns the row to bring the item to the centre. Otherwise the item is selected
  // where it stands.
  browsing_only ? slide_to(item) : select(item);

  if (!nextButton) co_return;
  // The task runs again on each enabling, so the old handler is removed first to keep a single one
  // on the button.
  nextButton->clicked.remove(*this);
  nextButton->clicked.add(*this, [this] { translate_page(selectedDialect); });
}

void LanguageMenuScript::StartSliding(int dir) {
  const int count = items().child_count();
  // Adding count - 1 is a step back that never goes below zero. With 5 items and the centre at
  // place 2, dir 1 picks place (2 + 4) % 5 = 1, and another value picks place 3.
  slide_to(items().child((selectedIndex + (dir == 1 ? count - 1 : 1)) % count));
}

void LanguageMenuScript::slide_to(Ref<Object> item) {
  Object& row = items();
  // The child count is added so that the difference isn't negative. With 5 items, the centre at 2
  // and the item at 1, places is 4: four times the first child goes to the end, and 0 1 2 3 4
  // becomes 4 0 1 2 3, with item 1 in the centre.
  const int places = item->sibling_index() - selectedIndex + row.child_count();
  for (int left = places % row.child_count(); left > 0; --left) row.child(0).move_to_last();
  select(*item);
}

void LanguageMenuScript::select(Object& item) {
  // Runs before SelectMe, which overwrites selectedLang. Selecting the same item again lowers it
  // and raises it anew.
  if (selectedLang) selectedLang->get<LanguageItem>()->UnselectMe();
  item.get<LanguageItem>()->SelectMe();
}

void LanguageMenuScript::OnLanguageSelectedEvent() {
  if (!selectedDialect) return;
  if (currentLangButton) currentLangButton->sprite = selectedDialect->logo;
  translate_page(selectedDialect);
}

void LanguageMenuScript::ToggleObject(Ref<Object> target) { target->set_active(!target->active()); }

void LanguageMenuScript::ChangeLanguageTo() { log::info("{}", ui_events().selected()->name()); }

std::string LanguageMenuScript::app_language() const {
  return browsing_only ? browsed_language : std::string(Player::self()->languageApp);
}

void LanguageMenuScript::set_app_language(const Language& language) {
  if (browsing_only) {
    browsed_language = language->name;
    return;
  }
  Player& learner = *Player::self();
  learner.languageApp = language->name;
  if (!learner.playerName.empty()) SaveSystem::SavePlayerByName(learner);
}

void LanguageItem::describe(Type<LanguageItem>& type) {
  using Self = LanguageItem;
  type.field("language", &Self::language)
      .field("dialects", &Self::dialects)
      .field("dialectsContainer", &Self::dialectsContainer)
      .field("languagesManager", &Self::languagesManager)
      .field("iconImg", &Self::iconImg)
      .operation("SelectMe", &Self::SelectMe)
      .operation("UnselectMe", &Self::UnselectMe)
      .operation("ShowDialects", &Self::ShowDialects)
      .operation("HideDialects", &Self::HideDialects)
      .operation("ShowOrHideDialect", &Self::ShowOrHideDialect)
      .operation("SelectDialect", &Self::SelectDialect)
      .operation("UnselectDialect", &Self::UnselectDialect)
      .operation("slide_to_centre", [](Self& self) { self.languagesManager->slide_to(self.object()); });
}

void LanguageItem::find_parts() {
  // References that are already set are kept. Otherwise the layout decides: the icon is the first
  // child, and the dialect buttons sit in the first child of the last child. SelectMe calls this
  // too, so that it doesn't depend on on_create having run.
  if (!languagesManager) languagesManager = object().in_parents<LanguageMenuScript>(Inactive::include);
  if (!iconImg) iconImg = object().child(0).get<Image>();
  if (!dialectsContainer) dialectsContainer = object().child(object().child_count() - 1).child(0);
}

void LanguageItem::on_create() {
  find_parts();
  if (language->logo) iconImg->sprite = language->logo;
  for (int index = 0; index < std::ssize(dialects); ++index) {
    const Ref<Object> button = child_from_template(*dialectsContainer, index);
    // The name is the key by which ShowDialects finds the stored dialect and SelectDialect finds
    // the record, so it must equal the record's name.
    button->set_name(dialects[index]->identifier);
    button->get<Image>()->sprite = dialects[index]->logo;
    button->get<Button>()->clicked.set(*this, [this, button] { SelectDialect(button); });
  }
  HideDialects();
}

void LanguageItem::SelectMe() {
  find_parts();
  // Stops every source found, so that the spoken names of two languages don't overlap.
  for (const auto& source : find_components<AudioSource>()) source->stop();
  if (const auto source = object().get<AudioSource>(); source && active_and_enabled())
    source->play(assets().find<AudioClip>(language->name + "10"));
  languagesManager->selectedLang = object();
  raise_icon(true);
  // Only for a language without dialects. With dialects, writing the language here would overwrite
  // the stored dialect that ShowDialects is about to look up.
  if (dialects.empty()) languagesManager->set_app_language(language);
  translate_page(language);
  ShowDialects();
}

void LanguageItem::UnselectMe() {
  raise_icon(false);
  HideDialects();
}

void LanguageItem::raise_icon(bool raised) {
  iconImg->material = raised ? languagesManager->selectedMaterial : nullptr;
  Object& icon = iconImg->object();
  // Both offsets and the scale are set to fixed values, not added to, so raising twice gives the
  // same result as raising once, and lowering restores 0, 0 and 1.
  FindObj::SetBottom(icon.rect(), raised ? kChosenLift : 0);
  FindObj::SetTop(icon.rect(), raised ? -kChosenLift : 0);
  icon.set_local_scale(Vec3(raised ? kChosenScale : 1));
}

void LanguageItem::animate_icon(bool animated) {
  if (const auto gif = iconImg->object().get<Gif>()) gif->set_enabled(animated);
}

void LanguageItem::ShowDialects() {
  // A language without dialects stands for its own dialect, so the menu's selectedDialect is
  // filled either way.
  if (dialects.empty()) {
    languagesManager->selectedDialect = language;
    return;
  }
  dialectsContainer->parent()->set_active(true);
  const std::string wanted = languagesManager->app_language();
  const Ref<Object> stored = Extensions::FindChildByCondition(
      dialectsContainer,
      [&](Object& button) {
        log::info("{} =? {}", wanted, button.name());
        return button.name() == wanted;
      },
      false);
  // Showing the row also makes a choice: the stored dialect, or else the first button, is selected
  // and written back as the app language.
  SelectDialect(stored ? *stored : dialectsContainer->child(0));
}

void LanguageItem::HideDialects() {
  dialectsContainer->parent()->set_active(false);
  if (!dialects.empty()) animate_icon(true);
}

void LanguageItem::ShowOrHideDialect() {
  dialectsContainer->parent()->active() ? ShowDialects() : HideDialects();
}

void LanguageItem::SelectDialect(Ref<Object> button) {
  // The previous dialect loses its highlight first. UnselectDialect clears both selectedDialect
  // fields, so it must come before they are set below.
  if (selectedDialect) UnselectDialect(dialectsContainer->find(selectedDialect->identifier));
  const auto found = std::ranges::find(dialects, button->name(), &LanguageAsset::name);
  selectedDialect = languagesManager->selectedDialect = found == dialects.end() ? nullptr : *found;

  // A running Gif writes the icon's sprite on every frame and would replace the dialect's picture
  // set below.
  animate_icon(false);
  Image& picture = *button->get<Image>();
  iconImg->sprite = picture.sprite;
  picture.material = languagesManager->selectedMaterial;
  // A button whose name matches no dialect still gets the highlight, but the stored language and
  // the page stay as they were.
  if (!selectedDialect) return;
  languagesManager->set_app_language(selectedDialect);
  translate_page(selectedDialect);
}

void LanguageItem::UnselectDialect(Ref<Object> button) {
  selectedDialect = languagesManager->selectedDialect = nullptr;
  animate_icon(true);
  button->get<Image>()->material = nullptr;
}

void Gif::describe(Type<Gif>& type) {
  type.field("Images", &Gif::Images).field("framesPerSecond", &Gif::framesPerSecond);
}

void Gif::on_frame() {
  if (Images.empty()) return;
  // At 10 frames per second and 1.25 seconds, frame is 12, which with 5 images shows the one at
  // index 2. A negative rate counts as 0 and holds the first image.
  const auto frame = static_cast<std::size_t>(app_clock().game_time() * std::max(0, framesPerSecond));
  object().get<Image>()->sprite = Images[frame % Images.size()];
}

}  // namespace rilobix
