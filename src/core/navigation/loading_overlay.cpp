/*
 * Shows progress while a scene loads in the background and decides when that scene may take over.
 * begin() starts the load with its activation held back, and on_frame() moves the bar until the
 * load is ready and then releases it. When the load completes, the overlay hides and calls back,
 * or opens the module list if the load failed. `async` ties these together: it is set while a load
 * is under way and null otherwise.
 */
#include "core/navigation/loading_overlay.h"

#include <cmath>

#include "core/languages/label_translator.h"
#include "core/learner/player.h"
#include "core/lesson/scene_name.h"
#include "engine/base/log.h"
#include "engine/device/android.h"
#include "engine/scene/scenes.h"
#include "engine/scene/single.h"
#include "engine/scene/type.h"
#include "engine/ui/graphics/label.h"

namespace rilobix {
namespace {

constexpr float kBarHeight = 0.9f;

}  // namespace

// Zero is tested after rounding, so 0.004 gives the bare sign and 0.006 gives "%1".
std::string loading_percentage(float progress) {
  const long percent = std::lround(progress * 100);
  return percent == 0 ? "%" : fmt::format("%{}", percent);
}

void LoadingScreenBarSystem::describe(Type<LoadingScreenBarSystem>& type) {
  using Self = LoadingScreenBarSystem;
  // The two loading operations are lambdas because a member pointer carries no default argument
  // and loadingScreen is overloaded.
  type.field("bar", &Self::bar)
      .field("loadingText", &Self::loadingText)
      .field("sceneTitleText", &Self::sceneTitleText)
      .field("backGroundImageAndLoop", &Self::backGroundImageAndLoop)
      .field("LoopTime", &Self::LoopTime)
      .field("backgroundImages", &Self::backgroundImages)
      .operation("loadingScreen2", [](Self& self, std::string scene) { self.loadingScreen2(scene); })
      .operation("loadingScreen", [](Self& self, int build_index) { self.loadingScreen(build_index); })
      .operation("Show", &Self::Show)
      .operation("Hide", &Self::Hide);
}

Ref<LoadingScreenBarSystem> LoadingScreenBarSystem::self() {
  return kept_or_first<LoadingScreenBarSystem>(Inactive::include);
}

void LoadingScreenBarSystem::on_create() {
  if (!sceneTitleText) sceneTitleText = object().in_children<Label>(Inactive::include);
}

void LoadingScreenBarSystem::on_start() {
  if (backGroundImageAndLoop) start_routine(show_backgrounds());
}

// Makes a single pass, with the wait before each image. With a LoopTime of 2 and three images,
// they appear after about 2, 4 and 6 seconds, and the last one stays.
Routine LoadingScreenBarSystem::show_backgrounds() {
  for (const Ref<Object>& shown : backgroundImages) {
    co_await game_seconds(LoopTime);
    for (const Ref<Object>& image : backgroundImages) image->set_active(image == shown);
  }
}

void LoadingScreenBarSystem::loadingScreen2(const std::string& scene, std::function<void()> callback) {
  begin(scene, std::move(callback));
  if (const auto parent = object().parent()) log::info("Loading2 parent: {}", parent->name());
}

void LoadingScreenBarSystem::loadingScreen(const std::string& scene, std::function<void()> callback) {
  log::info("sceneNo: {}", scene);
  log::info("LoadSceneAsync: {}", scene);
  begin(scene, std::move(callback));
  // Must follow begin(), which resets this flag.
  hides_when_ready_ = true;
}

void LoadingScreenBarSystem::loadingScreen(int build_index) {
  log::info("sceneNo: {}", build_index);
  log::info("LoadSceneAsync: {}", build_index);
  // Leaves hides_when_ready_ off, so this overload keeps the overlay up until the load completes,
  // unlike the one that takes a name.
  begin(scenes().name_at(build_index), {});
}

void LoadingScreenBarSystem::Show() {
  // Set before show_progress(), which reads it to choose between a percentage and an empty text.
  shows_percentage_ = false;
  object().set_active(true);
  show_progress(0);
}

void LoadingScreenBarSystem::Hide() { object().set_active(false); }

void LoadingScreenBarSystem::begin(const std::string& scene, std::function<void()> callback) {
  shows_percentage_ = true;
  hides_when_ready_ = false;
  object().set_active(true);
  show_progress(0);

  if (async) scenes().cancel(async);
  async = scenes().load_async(scene);
  // Holds the scene back until on_frame() or on_disable() releases it.
  async->allow_activation = false;
  async->completed.add(*this, [this, scene, callback = std::move(callback)] {
    // `async` is cleared before anything else, because the callback or the fallback may start a
    // new load and store it there. It also means that Hide() finds no load to release.
    const bool failed = std::exchange(async, nullptr)->failed();
    // Hiding comes before the fallback, since begin() shows the overlay again for the module list
    // and a later Hide() would cover up that load.
    Hide();
    if (failed) return fall_back_from(scene);
    if (callback) callback();
  });
}

void LoadingScreenBarSystem::fall_back_from(const std::string& scene) {
  android::show_toast(with_direction_marks(
      in_current_language(is_lesson_scene(scene) ? "lesson_cannot_be_opened" : "page_cannot_be_opened")));
  // The step of a lost resume point must not carry over to the next lesson that is opened.
  if (const auto player = Player::self(); player && player->currentLecon == scene) {
    player->currentLecon = kModulesMenuScene;
    player->currentTimeline = 0;
  }
  // Without this test, a module list that fails to load would be requested again and again.
  if (scene != kModulesMenuScene) loadingScreen2(kModulesMenuScene);
}

void LoadingScreenBarSystem::on_frame() {
  if (!async) return;
  show_progress(async->progress());
  if (async->progress() < SceneLoad::kReady) return;
  // Drawn full by hand, as the load counts as ready from kReady on, whatever the bar showed last.
  if (bar) bar->set_local_scale({1, kBarHeight, 1});
  // May run on several frames until the load completes and clears `async`; setting it again
  // changes nothing.
  async->allow_activation = true;
  if (hides_when_ready_) Hide();
}

// A hidden overlay gets no frame in which to let its load go, and no lesson takes a step while one is held.
void LoadingScreenBarSystem::on_disable() {
  if (async) async->allow_activation = true;
}

void LoadingScreenBarSystem::show_progress(float progress) {
  // Without a bar the text is not updated either.
  if (!bar) return;
  bar->set_local_scale({progress, kBarHeight, 1});
  if (loadingText) loadingText->set_text(shows_percentage_ ? loading_percentage(progress) : "");
}

}  // namespace rilobix
