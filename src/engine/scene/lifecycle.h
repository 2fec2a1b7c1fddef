#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/component.h"

namespace rilobix {

// The app as the platform sees it: quitting, the background, the back key and the frame rate.
class Lifecycle {
 public:
  bool back_key_leaves_app = false;
  bool keep_screen_awake = false;
  bool show_cursor = true;
  int target_frame_rate = 60;

  // Answered at the end of the frame. When no handler refuses, components get on_app_quit and the app ends.
  void request_quit() { quit_requested_ = true; }
  // Asked at every request for as long as `owner` exists; false refuses.
  void add_quit_handler(Component& owner, std::function<bool()> allows_quit);
  bool has_quit() const { return has_quit_; }

  void press_back_key();

  // The scene stands still in the background; see World::run_frame.
  bool in_background() const { return in_background_; }
  void set_in_background(bool in_background);

 private:
  friend class World;
  void answer_quit_request();

  std::vector<std::pair<Ref<Component>, std::function<bool()>>> quit_handlers_;
  bool quit_requested_ = false;
  bool has_quit_ = false;
  bool in_background_ = false;
};

Lifecycle& lifecycle();

}  // namespace rilobix
