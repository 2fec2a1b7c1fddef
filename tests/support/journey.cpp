/*
 * Plays a user at the app's window: finds objects by the end of their path or by their text, works
 * out a point where the pointer would reach them, feeds input events there and runs frames so that
 * the app can react. Spots on objects come from try_touch(), which refuses what is hidden, out of
 * reach or, except for drops, disabled, so a test cannot use what a user could not. Waiting is
 * measured on the app's clock, and failures throw an Error that names the scene or the object.
 */
#include "support/journey.h"

#include <algorithm>
#include <optional>

#include "engine/base/clock.h"
#include "engine/base/error.h"
#include "engine/base/text.h"
#include "engine/input/input_state.h"
#include "engine/render/renderer.h"
#include "engine/text/rich_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/events/ui_events.h"
#include "engine/ui/graphics/picture_geometry.h"
#include "engine/ui/painting.h"
#include "engine/ui/scrolling/scroll_view.h"
#include "engine/ui/search.h"
#include "support/screen.h"

namespace rilobix {
namespace {

using Objects = std::vector<Ref<Object>>;

// Where to touch an object, or why that cannot be done.
struct Touch {
  std::optional<Vec2> spot;
  std::string obstacle;
};

Input& input() { return input_state().input; }
Rect window() { return {{0, 0}, renderer().screen_size()}; }

Objects objects_named(std::string_view path) {
  const std::string ending = fmt::format("/{}", path);
  Objects found;
  for (const Object* container : scenes().containers()) {
    container->visit(Inactive::include, [&](Object& each) {
      // Whole names must match: "Menu/Next" finds "Root/Menu/Next" but not "Root/MainMenu/Next".
      // The name is compared first, which spares building the path of an object that cannot match.
      if (path.ends_with(each.name()) && ("/" + each.path()).ends_with(ending)) found.emplace_back(each);
      return false;
    });
  }
  return found;
}

bool is_visible(const Object& object) {
  // One fully transparent group or disabled canvas anywhere above hides the object, even while it
  // is active itself.
  for (const Object* at = &object; at; at = at->parent().get()) {
    if (const auto group = enabled_on<CanvasGroup>(*at); group && group->alpha <= 0) return false;
    if (const auto canvas = at->get<Canvas>(); canvas && !canvas->enabled()) return false;
  }
  return object.active_in_hierarchy();
}

bool is_in_sight(Object& object) {
  return is_visible(object) &&
         (!object.has_rect() || !object.rect().world_bounds().intersection(window()).empty());
}

std::vector<Ref<Label>> visible_labels() {
  std::vector<Ref<Label>> labels = find_components<Label>();
  std::erase_if(labels, [](const auto& label) {
    return !label->enabled() || label->color.a <= 0 || !is_visible(label->object());
  });
  return labels;
}

void scroll_to(Object& target) {
  // From the innermost scroll view outwards, as views may be nested. One whose content does not
  // hold the target is left alone.
  for (auto view = above<ScrollView>(target); view; view = above<ScrollView>(view->object())) {
    if (view->content && target.is_within(*view->content)) view->reveal(target);
  }
}

// A label counts as touched when its button is, and a button does not when another one inside it is.
bool lands_on(const Ref<Object>& hit, Object& target, Gesture gesture) {
  const Ref<Object> own_receiver = receiver_of(gesture, target);
  const Ref<Object> receiver = receiver_of(gesture, hit);
  if (own_receiver == &target) return receiver == &target;
  // For a target that does not take the gesture itself, such as a label on a button: the hit lies
  // within it, or is an object around it that leads to the same receiver. The check of `receiver`
  // keeps two missing receivers from counting as equal.
  return hit && (hit->is_within(target) || (receiver && receiver == own_receiver && target.is_within(*hit)));
}

Touch try_touch(Object& target, Gesture gesture) {
  if (!is_visible(target) || !target.has_rect()) return {.obstacle = "it is hidden"};
  // Scrolling moves the target, so its bounds are read afterwards.
  scroll_to(target);
  const Rect bounds = target.rect().world_bounds().intersection(window());
  if (bounds.empty()) return {.obstacle = "it is outside the window"};

  // The centre first, then points at 15% and 85% of the height and of the width, so a target
  // covered only in the middle can still be touched.
  for (const Vec2& fractions :
       {Vec2(0.5f), Vec2(0.5f, 0.15f), Vec2(0.5f, 0.85f), Vec2(0.15f, 0.5f), Vec2(0.85f, 0.5f)}) {
    const Vec2 spot = point_in(bounds, fractions);
    const Ref<Object> hit = object_at(spot);
    if (!lands_on(hit, target, gesture)) continue;
    const Ref<Object> receiver = receiver_of(gesture, hit);
    Ref<Control> control = target.get<Control>();
    // A label on a button has no control of its own, so the button's state decides; a drop is
    // allowed on a disabled one.
    if (!control && receiver) control = receiver->get<Control>();
    if (gesture != Gesture::drop && control && !control->usable()) return {.obstacle = "it is disabled"};
    return {spot};
  }
  const Ref<Object> cover = object_at(bounds.center());
  return {.obstacle = cover ? "the pointer lands on " + cover->path() : "the pointer does not reach it"};
}

// The first candidate that can be touched, and where.
std::pair<Ref<Object>, Vec2> touch(std::string_view wanted, const Objects& candidates, Gesture gesture) {
  std::string obstacles = candidates.empty() ? " there is no such thing" : "";
  for (const Ref<Object>& candidate : candidates) {
    const Touch attempt = try_touch(*candidate, gesture);
    if (attempt.spot) return {candidate, *attempt.spot};
    obstacles += fmt::format("\n  {}: {}", candidate->path(), attempt.obstacle);
  }
  throw Error("cannot touch \"{}\" in {}:{}", wanted, scenes().active().name, obstacles);
}

Vec2 spot_on(std::string_view path, Gesture gesture) {
  return touch(path, objects_named(path), gesture).second;
}
Vec2 spot_on(Object& target, Gesture gesture) { return touch(target.name(), {target}, gesture).second; }

Object& preferably_visible(std::string_view path) {
  const Objects found = objects_named(path);
  if (found.empty()) throw Error("there is no object \"{}\"", path);
  const auto visible = std::ranges::find_if(found, [](const auto& each) { return is_visible(*each); });
  // Falls back to the first hidden one, so text_of() and middle_of() also work on what is not
  // shown.
  return visible == found.end() ? *found.front() : **visible;
}

}  // namespace

void Journey::start(const std::string& scene) {
  const auto loading = scenes().load(scene);
  frames(2);
  if (loading->failed()) throw Error("the scene \"{}\" did not load: {}", scene, logged.take_errors());
}

void Journey::resize_window(int width, int height) {
  renderer().set_screen_size(Vec2(width, height));
  frames();
}

void Journey::tap(std::string_view path) { tap_at(spot_on(path, Gesture::click)); }
void Journey::tap(Object& target) { tap_at(spot_on(target, Gesture::click)); }

void Journey::tap_text(std::string_view text) {
  Objects candidates;
  for (const Ref<Label>& label : visible_labels()) {
    if (strip_tags(label->text()) == text) candidates.emplace_back(label->object());
  }
  tap_at(touch(text, candidates, Gesture::click).second);
}

void Journey::tap_when_ready(std::string_view path, double patience) {
  const double deadline = app_clock().real_time() + patience;
  while (!can_tap(path) && app_clock().real_time() < deadline) frames(6);
  // Also runs when the time is up, and then throws with the reason why the object cannot be
  // touched.
  tap(path);
}

void Journey::drag(std::string_view path, std::string_view onto) {
  // Finding either spot may scroll. The source comes last, so that its spot still holds when the
  // pointer goes down.
  const Vec2 to = spot_on(onto, Gesture::drop);
  drag_between(spot_on(path, Gesture::drag), to);
}

void Journey::drag(Object& source, Object& onto) {
  const Vec2 to = spot_on(onto, Gesture::drop);
  drag_between(spot_on(source, Gesture::drag), to);
}

void Journey::drag_by(std::string_view path, Vec2 pixels) {
  const Vec2 from = spot_on(path, Gesture::drag);
  drag_between(from, from + pixels);
}

void Journey::fill_in(std::string_view path, std::string_view text) {
  const auto [target, spot] = touch(path, objects_named(path), Gesture::click);
  const Ref<InputField> field = target->in_children<InputField>();
  tap_at(spot);
  press(Key::kEnd);
  // The caret stands at the end, so one backspace for each character empties the field; the count
  // is taken once, before the text shrinks.
  for (std::size_t left = text::length(field->text()); left > 0; --left) press(Key::kBackspace);
  type(text);
}

void Journey::tap_at(Vec2 position) {
  input().feed_pointer_down(position);
  frames();
  input().feed_pointer_up(position);
  frames();
}

void Journey::drag_between(Vec2 from, Vec2 to) {
  constexpr int kSteps = 10;
  input().feed_pointer_down(from);
  for (int step = 1; step <= kSteps; ++step) {
    // Frames run before each move, so the app has seen the press before the pointer leaves it.
    // From x 100 to 200 the moves go to 110, 120 and so on up to 200.
    frames();
    input().feed_pointer_move(from + (to - from) * (static_cast<float>(step) / kSteps));
  }
  input().feed_pointer_up(to);
  frames();
}

void Journey::type(std::string_view text) {
  input().feed_text(std::string(text));
  frames();
}

void Journey::press(Key key, Modifiers modifiers) {
  input().feed_key_down(key, modifiers);
  frames();
  input().feed_key_up(key);
  frames();
}

void Journey::wait_until(std::string_view what, const std::function<bool()>& condition, double patience) {
  const double deadline = app_clock().real_time() + patience;
  // The condition is asked first, so one that already holds costs no frame, and it is asked once
  // more after the last frame before giving up.
  while (!condition()) {
    if (app_clock().real_time() > deadline)
      throw Error("waited {} s in {} for {}", patience, scenes().active().name, what);
    frames();
  }
}

void Journey::wait_for_scene(std::string_view name, double patience) {
  wait_until(
      fmt::format("the scene \"{}\"", name), [name] { return scenes().active().name == name; }, patience);
}

void Journey::wait_for_text(std::string_view text, double patience) {
  wait_until(
      fmt::format("the text \"{}\"", text), [text] { return shows_text(text); }, patience);
}

bool Journey::can_tap(std::string_view path) {
  // Makes the same trial as tap(), so it may scroll the object into view.
  return std::ranges::any_of(objects_named(path), [](const auto& each) {
    return try_touch(*each, Gesture::click).spot.has_value();
  });
}

bool Journey::is_shown(std::string_view path) {
  // Neither scrolls nor minds what lies on top, unlike can_tap().
  return std::ranges::any_of(objects_named(path), [](const auto& each) { return is_in_sight(*each); });
}

bool Journey::shows_text(std::string_view text) {
  return std::ranges::any_of(visible_labels(), [text](const Ref<Label>& label) {
    return text::contains(strip_tags(label->text()), text) && is_in_sight(label->object());
  });
}

std::string Journey::text_of(std::string_view path) {
  // The text comes with its tags, and from an inactive label too.
  return preferably_visible(path).in_children<Label>(Inactive::include)->text();
}

Vec2 Journey::middle_of(std::string_view path) {
  return preferably_visible(path).rect().world_bounds().center();
}

Bitmap Journey::screenshot(std::string_view name) {
  Bitmap picture = renderer().capture();
  save_screenshot(picture, name);
  return picture;
}

std::string scene_with_a_hidden_page(std::string_view page) {
  std::string scene = R"(objects:
  - prefab: prefabs/Bootstrap
  - prefab: prefabs/ui/canvas
    children:
      - name: Page
        active: false
)";
  // Eight spaces put the lines at the level of `active`, so `page` has to consist of further keys
  // of the Page object, such as its children.
  for (const std::string& line : text::lines(page)) scene += "        " + line + "\n";
  return scene;
}

}  // namespace rilobix
