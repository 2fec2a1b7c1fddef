#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/component.h"

namespace rilobix {

// Where in the frame a system runs. The whole order is in World::run_frame.
enum class Phase { audio, input, physics, timeline, animation, layout, render };

// Hands work from any thread to the start of the next frame. It may outlive the app; then nothing runs.
class MainThread {
 public:
  void post(std::function<void()> work) const;

 private:
  friend class World;
  struct Queue;
  std::shared_ptr<Queue> queue_;
};

// Runs the frame, and keeps destroyed things in memory until it ends.
class World {
 public:
  World();

  void run_frame(double real_seconds);
  // Destroys every object and coroutine. Comes before the engine's states go, so that callbacks find them
  // all.
  void shut_down();

  const MainThread& main_thread() const { return main_thread_; }

  using Filter = bool (*)(Component&);
  // The active and enabled components that pass `filter`, in the order they were enabled.
  const std::vector<Component*>& live_components(Filter filter);

 private:
  friend class Component;
  friend class Object;
  friend class Scenes;

  // Components called once per frame. One that leaves during the calls is blanked, and dropped afterwards.
  class CallList {
   public:
    void add(Component& component) { components_.push_back(&component); }
    void remove(Component& component);
    void call(void (Component::*callback)());

   private:
    std::vector<Component*> components_;
    bool has_blanks_ = false;
  };

  // The frame of an app in the background, which a device would suspend: the scene stands still and is not
  // drawn, while tasks go on, such as the uploads that going to the background started.
  void run_background_frame(double real_seconds);
  void add_live(Component& component);
  void remove_live(Component& component);
  void schedule_frames(Component& component);
  void run_posted_work();
  void run_starts();
  void destroy_later(Object& object) { doomed_objects_.emplace_back(object); }
  void destroy_later(Component& component) { doomed_components_.emplace_back(component); }
  void destroy_doomed();
  void bury(std::unique_ptr<Object> object) { buried_objects_.push_back(std::move(object)); }
  void bury(std::unique_ptr<Component> component) { buried_components_.push_back(std::move(component)); }
  void free_buried();

  MainThread main_thread_;
  std::vector<Ref<Component>> waiting_to_start_;
  CallList frame_calls_;
  CallList late_frame_calls_;
  std::vector<std::pair<Filter, std::vector<Component*>>> rosters_;
  std::vector<Ref<Object>> doomed_objects_;
  std::vector<Ref<Component>> doomed_components_;
  std::vector<std::unique_ptr<Object>> buried_objects_;
  std::vector<std::unique_ptr<Component>> buried_components_;
};

World& world();

// A snapshot of the active and enabled components of a type, without searching the scenes.
template <class T>
std::vector<Ref<T>> enabled_components() {
  std::vector<Ref<T>> found;
  for (Component* each :
       world().live_components([](Component& any) { return dynamic_cast<T*>(&any) != nullptr; })) {
    found.emplace_back(*each, dynamic_cast<T*>(each));
  }
  return found;
}

}  // namespace rilobix
