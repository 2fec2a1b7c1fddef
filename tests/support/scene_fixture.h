#pragma once

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <string_view>

#include "app/app.h"
#include "engine/base/error.h"
#include "engine/scene/routine.h"
#include "engine/scene/scenes.h"
#include "support/folders.h"
#include "support/log_capture.h"

namespace rilobix {

// A fixture for components: the app on a temporary home and a virtual clock, with scenes given as text.
// What `content` holds is searched before the real content.
class SceneTest : public testing::Test {
 protected:
  static constexpr double kFrameSeconds = 1.0 / 60;

  SceneTest() { restart(); }

  // A new app on the same home, without a scene.
  void restart();

  // Loads the scene and runs its first frame.
  void load(std::string_view yaml, const std::string& name = "Test");
  void frames(int count = 1);
  void seconds(double duration);
  // Runs frames until the task has given its result; throws when that takes ten minutes of the clock.
  template <class T>
  T finish(TaskOf<T> task) {
    std::optional<T> result;
    detach(deliver(std::move(task), &result));
    for (int left = 36000; !result; --left) {
      if (left == 0) throw Error("the task did not finish");
      frames();
    }
    return std::move(*result);
  }

  // By name or path, inactive or not; throws when there is none.
  static Object& object(std::string_view path);
  template <class T>
  static T& component(std::string_view path) {
    return *object(path).get<T>();
  }

  LogCapture logged;
  TempFolder home;
  TempFolder content;
  std::optional<App> app;

 private:
  template <class T>
  static Task deliver(TaskOf<T> task, std::optional<T>* result) {
    *result = co_await task;
  }
};

}  // namespace rilobix
