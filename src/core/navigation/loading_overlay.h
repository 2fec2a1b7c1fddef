#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace rilobix {

class Label;
class SceneLoad;

// "%46" for 0.456, and the sign alone for 0.
std::string loading_percentage(float progress);

// Covers the screen while a scene loads. A new load replaces one that is still on its way, and a scene that
// cannot be loaded gives way to the module list.
class LoadingScreenBarSystem : public Component {
 public:
  // Found also while it is hidden.
  static Ref<LoadingScreenBarSystem> self();

  // Hides once the scene is there, and then calls back.
  void loadingScreen2(const std::string& scene, std::function<void()> callback = {});
  // Hides as soon as the scene is ready to come.
  void loadingScreen(const std::string& scene, std::function<void()> callback = {});
  void loadingScreen(int build_index);

  // As a plain wait indicator, without the percentage.
  void Show();
  void Hide();

  Ref<Object> bar;
  Ref<Label> loadingText;
  Ref<Label> sceneTitleText;
  bool backGroundImageAndLoop = false;
  float LoopTime = 0;
  std::vector<Ref<Object>> backgroundImages;

  static void describe(Type<LoadingScreenBarSystem>& type);

 private:
  void on_create() override;
  void on_start() override;
  void on_frame() override;
  void on_disable() override;

  void begin(const std::string& scene, std::function<void()> callback);
  void fall_back_from(const std::string& scene);
  void show_progress(float progress);
  Routine show_backgrounds();

  std::shared_ptr<SceneLoad> async;
  bool shows_percentage_ = true;
  bool hides_when_ready_ = false;
};

}  // namespace rilobix
