#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/input/input.h"
#include "engine/render/bitmap.h"
#include "support/scene_fixture.h"

namespace rilobix {

// Plays the app as a learner would, through the input and the real hit test. A step that a learner could not
// take throws, which ends the test with the reason. Frames are drawn only for a screenshot.
//
// A `path` is an object's name, or names joined with "/" that start at any depth. Of several matches, the
// first that can be touched counts.
class Journey : public SceneTest {
 protected:
  static constexpr double kPatience = 60;  // virtual seconds

  // Loads a scene of the content. After restart(), this is a new start of the app on the same home.
  void start(const std::string& scene = "Opening Scene");
  // Lasts until the next restart().
  void resize_window(int width, int height);

  // These scroll to the object when it is in a scroll view, and fail when it is hidden, covered or disabled.
  void tap(std::string_view path);
  void tap(Object& target);
  // The label that shows exactly this text, tags aside.
  void tap_text(std::string_view text);
  // Waits until it can be tapped.
  void tap_when_ready(std::string_view path, double patience = kPatience);
  void drag(std::string_view path, std::string_view onto);
  void drag(Object& source, Object& onto);
  void drag_by(std::string_view path, Vec2 pixels);
  // Taps an input field and replaces its text.
  void fill_in(std::string_view path, std::string_view text);

  // Without any check. Positions are window pixels from the bottom-left corner.
  void tap_at(Vec2 position);
  void drag_between(Vec2 from, Vec2 to);
  void type(std::string_view text);
  void press(Key key, Modifiers modifiers = {});

  void wait_until(std::string_view what, const std::function<bool()>& condition, double patience = kPatience);
  void wait_for_scene(std::string_view name, double patience = kPatience);
  void wait_for_text(std::string_view text, double patience = kPatience);

  static bool can_tap(std::string_view path);
  // Active, not faded out, and at least partly in the window.
  static bool is_shown(std::string_view path);
  // Whether a label that is shown contains this text, tags aside.
  static bool shows_text(std::string_view text);
  // Of the first label on or below the object.
  static std::string text_of(std::string_view path);
  // In window pixels.
  static Vec2 middle_of(std::string_view path);

  // Also written to build/screens/<name>.png.
  static Bitmap screenshot(std::string_view name);
};

// A scene whose canvas holds one object, "Page", that starts hidden, so that a test can show it late with
// object("Page").set_active(true). `page` is the rest of the page's YAML, at the page's own indent.
std::string scene_with_a_hidden_page(std::string_view page);

}  // namespace rilobix
