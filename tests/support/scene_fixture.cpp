/*
 * Runs the app one fixed step at a time, so that time passes only when a test asks for frames. A
 * fixed start date and seed make each new app begin alike, and restart keeps the home and content
 * folders.
 */
#include "support/scene_fixture.h"

#include <cmath>

#include "engine/base/error.h"

namespace rilobix {

void SceneTest::restart() {
  app.reset();
  app.emplace(AppOptions{.home = home.path(),
                         .content = content.path(),
                         .scene = "",
                         .virtual_start = DateTime::from_civil(2026, 3, 14, 10),
                         .seed = 1});
}

void SceneTest::load(std::string_view yaml, const std::string& name) {
  content.write("scenes/" + name + ".yaml", yaml);
  scenes().load(name);
  frames();
}

void SceneTest::frames(int count) {
  for (int i = 0; i < count; ++i) app->frame(kFrameSeconds);
}

// Rounds to whole frames: 0.5 s is 30 frames, and 0.005 s is none.
void SceneTest::seconds(double duration) { frames(static_cast<int>(std::lround(duration / kFrameSeconds))); }

Object& SceneTest::object(std::string_view path) {
  Ref<Object> found;
  // Each container is tried itself before the objects in it, and the first match stays.
  for (const Object* container : scenes().containers()) {
    if (!found) found = container->find(path);
    container->visit(Inactive::include, [&](Object& each) { return found || (found = each.find(path)); });
  }
  if (!found) throw Error("there is no object \"{}\"", path);
  return *found;
}

}  // namespace rilobix
