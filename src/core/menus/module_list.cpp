/*
 * Runs the list of module buttons: enabling it draws each button's stars and connects its click,
 * and a click moves one shared popup under the chosen button. The button's object name serves as
 * data, with the module id before the first space, then the title, then an optional bracket. The
 * popup's parent records which button was opened last, so OnClickModule reads it before moving the
 * popup. Lessons played come from the learner's records, while totals normally come from the
 * build's scene names.
 */
#include "core/menus/module_list.h"

#include <algorithm>

#include "core/helpers/find_object.h"
#include "core/learner/player.h"
#include "core/lesson/scene_name.h"
#include "core/navigation/load_scene.h"
#include "core/records/progress_tree.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/scrolling/scroll_view.h"

namespace rilobix {
namespace {

constexpr float kPopupOverlap = 25;

std::string module_id(std::string_view button_name) {
  // "M1 Travel (12)" gives "M1"; a name without a space is returned whole.
  return std::string(button_name.substr(0, button_name.find(' ')));
}

std::string_view module_title(std::string_view button_name) {
  // Without a space, npos + 1 wraps round to 0, so the title starts at the beginning of the name.
  const std::string_view title = button_name.substr(button_name.find(' ') + 1);
  return title.substr(0, title.find('('));
}

std::size_t lessons_with_a_record(const Profile& learner, std::string_view id) {
  for (const auto& module : learner.modules) {
    // Case and outer spaces are ignored, so a record named "m1 " still matches "M1".
    if (text::equal_ignoring_case(text::trim(module->nomModule), text::trim(id)))
      return module->lessons.size();
  }
  return 0;
}

}  // namespace

float module_star_fill(float score, int index, int parts) {
  const int full = whole_stars(score);
  if (index < full) return 1;
  const auto share = [parts](int count) { return static_cast<float>(count) / static_cast<float>(parts); };
  // Star `index` covers the scores above index/parts, up to and including (index + 1)/parts;
  // outside that range it stays empty. When parts and full are both 0, the first test returns
  // before share would divide by zero.
  if (full >= parts || score <= share(index) || score > share(index + 1)) return 0;
  // With 5 parts, a score of 0.5 and 2 whole stars, the third star covers 0.4 to 0.6 and is filled
  // to (0.5 - 0.4) * 5 = 0.5.
  return (score - share(full)) * static_cast<float>(parts);
}

std::string lessons_played_text(std::string_view button_name, const Profile* learner,
                                std::span<const std::string> scene_names) {
  const std::string id = module_id(button_name);
  // The "_" in the prefix keeps "m10_l1" from counting for "m1", and the module's own menu scene
  // is left out.
  const auto total = std::ranges::count_if(scene_names, [prefix = text::lower(id) + "_"](const auto& scene) {
    const std::string name = text::lower(scene);
    return text::contains(name, prefix) && !text::contains(name, "menuscene");
  });
  const std::size_t played = learner ? lessons_with_a_record(*learner, id) : 0;
  // When just one scene matches, the total is taken from the button's name: "M2 Food (12)" with
  // one lesson played gives "(1/12)". The closing bracket comes from the name too, hence the
  // format without one.
  if (const std::size_t bracket = button_name.find('('); total == 1 && bracket != std::string_view::npos)
    return fmt::format("({}/{}", played, button_name.substr(bracket + 1));
  return fmt::format("({}/{})", played, total);
}

void ModulesScoreHandler::describe(Type<ModulesScoreHandler>& type) {
  using Self = ModulesScoreHandler;
  type.field("selectedModule", &Self::selectedModule)
      .field("unselectedModule", &Self::unselectedModule)
      .field("modulePopup", &Self::modulePopup)
      .field("modulePopupButton", &Self::modulePopupButton)
      .field("moduleLessonsInfoText", &Self::moduleLessonsInfoText)
      .operation("OnClickModule", &Self::OnClickModule)
      .operation("ScrollToElement", &Self::ScrollToElement)
      .operation("ResumeScrollPostion", &Self::ResumeScrollPostion);
}

void ModulesScoreHandler::on_enable() {
  modulePopup->set_active(false);
  for (const Ref<Object>& button : object().children()) {
    button->get<Image>()->sprite = unselectedModule;
    draw_stars(*button);
    // With an empty build list the buttons still get their stars, but no click handler is set.
    if (scenes().build_list().empty()) continue;
    log::info("module name #{}", module_id(button->name()));
    button->get<Button>()->clicked.set(*this, [this, button] { OnClickModule(button); });
  }
}

void ModulesScoreHandler::draw_stars(Object& button) const {
  const Ref<Player> learner = Player::self();
  const auto module = learner ? learner->find_module(module_id(button.name())) : nullptr;
  // Without a learner or a record the score is 0.
  const float score = module ? module->ScoreModule() : 0;
  // The score is spread over the button's own children, not its stars, so a button has one for each star.
  const int parts = button.child_count() - (modulePopup->parent() == &button ? 1 : 0);
  const Ref<Object> stars = FindObj::FindChildByNameV2(button, "star");
  for (int index = 0; stars && index < stars->child_count(); ++index)
    stars->child(index).child(0).get<Image>()->fill_amount = module_star_fill(score, index, parts);
}

void ModulesScoreHandler::OnClickModule(Ref<Object> button) {
  log::info("On Click Module CLicked!");
  const Ref<Object> previous = modulePopup->parent();
  // The popup's parent may have no Image or show some other picture; both cases are left as they
  // are.
  if (const auto image = previous->get<Image>(); image && image->sprite == selectedModule)
    image->sprite = unselectedModule;
  // A second click on the open button only closes the popup, and the line above has already put
  // its picture back.
  if (modulePopup->active() && previous == button) return modulePopup->set_active(false);

  modulePopup->in_children<Label>(Inactive::include)->set_text(module_title(button->name()));
  button->get<Image>()->sprite = selectedModule;
  modulePopup->set_active(true);
  modulePopup->set_parent(button);
  // This follows set_parent because an anchored position is relative to the parent.
  point_popup_at(*button);

  moduleLessonsInfoText->set_text(
      lessons_played_text(button->name(), Player::self().get(), scenes().build_list()));
  loadscene& loader = *modulePopupButton->object().get<loadscene>();
  // For "M1 Travel (12)" this is "M1_MenuScene". It is set before the loader is enabled and its
  // object activated.
  loader.sceneName = SceneName{module_id(button->name())}.module_menu();
  loader.set_enabled(true);
  loader.object().set_active(true);
}

void ModulesScoreHandler::point_popup_at(Object& button) const {
  RectTransform& popup = modulePopup->rect();
  popup.set_anchored_position({popup.anchored_position().x, kPopupOverlap});

  Slider& slider = *modulePopup->in_children<Slider>(Inactive::include);
  Object& pointer = slider.handle->parent()->child(0);
  pointer.child(0).set_active(true);
  pointer.child(1).set_active(false);
  // The slider's value is the button's horizontal position as a share of the list's own, so a
  // button at 100 in a list at 400 gives 0.25.
  slider.set_value(button.rect().anchored_position().x / object().rect().anchored_position().x);
  // The handle's anchor is read after set_value, so that the pivot follows the new value.
  pointer.rect().set_pivot({slider.handle->rect().anchor_min().x, pointer.rect().pivot().y});
}

void ModulesScoreHandler::ScrollToElement(int index) {
  const Ref<ScrollView> view = object().in_parents<ScrollView>();
  if (!view) return;
  const Object& elements = view->content->child(0);
  // An index out of range goes to the nearest end: with five elements, -2 becomes 0 and 9 becomes
  // 4.
  Object& element = elements.child(std::max(0, std::min(index, elements.child_count() - 1)));
  RectTransform& content = view->content->rect();
  content.set_anchored_position({content.anchored_position().x, element.rect().anchored_position().y / 2});
  // Scrolling still under way would otherwise carry the content on from the position just set.
  view->stop();
}

}  // namespace rilobix
