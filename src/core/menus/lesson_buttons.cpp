/*
 * Draws a lesson's score as stars on its menu button and makes the next button in the list usable.
 * on_create settles which lesson the button stands for, on_start gathers the stars and unlocks the
 * neighbour, and a routine draws the score after a short delay. The next button is reached through
 * its first star, so an empty list of next stars means that there is nothing to unlock.
 */
#include "core/menus/lesson_buttons.h"

#include "core/helpers/find_object.h"
#include "core/learner/player.h"
#include "core/lesson/scene_name.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/events/ui_events.h"
#include "engine/ui/graphics/image.h"

namespace rilobix {
namespace {

LessonButton::Stars images_under(const Ref<Object>& parent) {
  LessonButton::Stars images;
  // Children without an Image are skipped, and a missing parent gives an empty list.
  for (int index = 0; parent && index < parent->child_count(); ++index) {
    if (const auto image = parent->child(index).get<Image>()) images.push_back(image);
  }
  return images;
}

Button& unlock_button_of(const Ref<Image>& star) {
  // The star must lie under a Button, which is found even while inactive.
  Button& button = *star->object().in_parents<Button>(Inactive::include);
  button.interactable = true;
  button.set_enabled(true);
  return button;
}

}  // namespace

void LessonButton::describe(Type<LessonButton>& type) {
  type.field("user", &LessonButton::user)
      .field("starsLx", &LessonButton::starsLx)
      .field("starYes", &LessonButton::starYes)
      .field("nomModule", &LessonButton::nomModule)
      .field("nomLesson", &LessonButton::nomLesson);
}

void LessonButton::on_create() {
  if (nomModule.empty()) nomModule = SceneName::active().module;
  if (nomLesson.empty()) nomLesson = name();
}

float LessonButton::lesson_score() {
  if (!user) user = Player::self();
  const auto lesson = user ? user->find_lesson(nomModule, nomLesson) : nullptr;
  // A record with a score of 0 stays distinct from no record, which is why the latter is negative.
  return lesson ? lesson->ScoreLesson() : -1;
}

void UnlockLesson::describe(Type<UnlockLesson>& type) {
  type.base<LessonButton>().field("starsLy", &UnlockLesson::starsLy);
}

void UnlockLesson::on_start() {
  // show_score waits in game time, which a scale of 0 would hold still.
  app_clock().time_scale = 1;
  if (starsLx.empty()) starsLx = images_under(FindObj::FindChildByNameV2(object(), "Stars"));
  starsLy = starsLy.empty() ? next_lesson_stars() : Stars();
  if (!starsLy.empty()) unlock_button_of(starsLy.front());
  start_routine(show_score());
}

LessonButton::Stars UnlockLesson::next_lesson_stars() const {
  const Ref<Object> list = object().parent();
  const int next = object().sibling_index() + 1;
  // The last button of the list and one followed by a hidden neighbour both get no next stars.
  if (!list || next >= list->child_count() || !list->child(next).active_in_hierarchy()) return {};
  return images_under(FindObj::FindChildByName(list->child(next), "Stars"));
}

Routine UnlockLesson::show_score() {
  co_await game_seconds(kScoreDelay);
  // The lesson "test" passes no next stars, so the neighbour's "Score" image is left alone, though
  // on_start has already made its button usable.
  starScore(lesson_score(), starsLx, nomLesson == "test" ? Stars() : starsLy);
}

void UnlockLesson::starScore(float score, const Stars& stars, const Stars& next) {
  const bool has_record = score >= 0;
  // The score is a share of all the stars: 0.5 over three stars earns 1.5, so the stars get 1.5,
  // 0.5 and -0.5, which draws one full, one half and one untouched.
  const float earned = score * static_cast<float>(stars.size());
  for (std::size_t index = 0; index < stars.size(); ++index) {
    stars[index]->set_enabled(has_record);
    fill_star(*stars[index], earned - static_cast<float>(index));
  }
  if (has_record)
    log::info("Score [{0}_{1}] = {2} {2} True", nomModule, nomLesson, next.empty() ? "False" : "True");
  if (next.empty()) return;

  Button& next_button = unlock_button_of(next.front());
  Image& veil = *FindObj::RecursiveFindChild(next_button.object(), "Score")->get<Image>();
  if (has_record) veil.set_enabled(true);
  // With a record the image is enabled but fully transparent; without one it turns white and its
  // enabled state is not changed.
  veil.color = has_record ? veil.color.with_alpha(0) : kWhite;
}

void UnlockLesson::fill_star(Image& star, float amount) const {
  if (amount <= 0) return;
  Ref<Image> shown = star;
  // Up to 1, the filled picture goes on a copy stretched over the star, so that the empty star
  // still shows behind a partial fill. Above 1 the star itself takes the picture.
  if (amount <= 1) {
    Object& cover = star.object().clone(star.object());
    cover.rect().set_anchors({0, 0}, {1, 1});
    cover.rect().set_offsets({}, {});
    cover.set_local_scale(Vec3(1));
    shown = cover.get<Image>();
  }
  shown->sprite = starYes;
  shown->fill_amount = std::min(amount, 1.f);
}

void UnlockMenu::describe(Type<UnlockMenu>& type) { type.base<LessonButton>(); }

void UnlockMenu::on_start() {
  call_after(kScoreDelay, [this] { lesson_score(); });
}

void LessonMenuScript::describe(Type<LessonMenuScript>& type) {
  type.operation("ChoiceLesson", &LessonMenuScript::ChoiceLesson);
}

void LessonMenuScript::ChoiceLesson() { log::info("{}", ui_events().selected()->name()); }

}  // namespace rilobix
