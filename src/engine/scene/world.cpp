/*
 * Runs the main loop's frame in a fixed order and keeps the lists of components that take part in
 * it. A component that goes live waits for its on_start, then joins the frame callback lists until
 * it is removed. Destruction is put off to set points in the frame, and memory is released only at
 * the end. Other threads reach the frame through a locked queue that is emptied once per frame.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <mutex>

#include "engine/base/clock.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_state.h"
#include "engine/scene/scenes.h"
#include "engine/scene/scheduler.h"

namespace rilobix {

struct MainThread::Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> work;

  // Empties the queue under the lock but lets the caller run the work without it, so work may
  // itself post; that lands in the next batch.
  std::vector<std::function<void()>> take() {
    const std::scoped_lock lock(mutex);
    return std::exchange(work, {});
  }
};

void MainThread::post(std::function<void()> work) const {
  const std::scoped_lock lock(queue_->mutex);
  queue_->work.push_back(std::move(work));
}

void World::CallList::remove(Component& component) {
  const auto place = std::ranges::find(components_, &component);
  // The entry is blanked, not erased, because a callback may remove components while call() is
  // walking the list by index.
  if (place == components_.end()) return;
  *place = nullptr;
  has_blanks_ = true;
}

void World::CallList::call(void (Component::*callback)()) {
  // The count is fixed up front, so entries added by a callback are first called in the next pass.
  for (std::size_t i = 0, count = components_.size(); i < count; ++i) {
    if (Component* component = components_[i]) guarded(component, [&] { (component->*callback)(); });
  }
  if (std::exchange(has_blanks_, false)) std::erase(components_, nullptr);
}

World::World() { main_thread_.queue_ = std::make_shared<MainThread::Queue>(); }

void World::run_frame(double real_seconds) {
  if (lifecycle().in_background()) return run_background_frame(real_seconds);
  const Registry& systems = registry();
  Scheduler& scheduler = scene_state().scheduler;

  app_clock().advance(real_seconds);
  systems.run_systems(Phase::audio);
  scenes().run_loads();
  run_starts();
  run_posted_work();
  systems.run_systems(Phase::input);
  systems.run_systems(Phase::physics);
  // Gives components added by posted work, input or physics their on_start before the first
  // on_frame.
  run_starts();
  frame_calls_.call(&Component::on_frame);
  scheduler.resume_due(Wait::When::after_frame_callbacks);
  systems.run_systems(Phase::timeline);
  systems.run_systems(Phase::animation);
  // Components added since the frame callbacks start here: they get on_late_frame in this frame
  // and on_frame from the next.
  run_starts();
  late_frame_calls_.call(&Component::on_late_frame);
  // Comes before layout and render, so that what was doomed during the callbacks is gone when they
  // run. The second call below takes what was doomed after this one.
  destroy_doomed();
  systems.run_systems(Phase::layout);
  systems.run_systems(Phase::render);
  scheduler.resume_due(Wait::When::after_drawing);
  lifecycle().answer_quit_request();
  destroy_doomed();
  free_buried();
}

void World::run_background_frame(double real_seconds) {
  app_clock().advance(real_seconds, true);
  registry().run_systems(Phase::audio);  // which holds the mixer
  // Nothing is started in the background, so components that this work adds wait for the next
  // foreground frame.
  run_posted_work();
  // Routines and timed calls belong to the scene. A task waiting on game or real time holds all the same.
  scene_state().scheduler.resume_due(Wait::When::after_frame_callbacks, Fiber::Kind::task);
  lifecycle().answer_quit_request();
  destroy_doomed();
  free_buried();
}

void World::shut_down() {
  scenes().unload_all();
  scene_state().scheduler.stop_all();
  // Work still queued is dropped without being run.
  main_thread_.queue_->take();
  free_buried();
}

// The first call with a filter scans all components; later calls return the same list, kept up to
// date by add_live() and remove_live(). A filter is asked once per component going live, so it
// should test something that does not change meanwhile.
const std::vector<Component*>& World::live_components(Filter filter) {
  for (const auto& [known, members] : rosters_) {
    if (known == filter) return members;
  }
  std::vector<Component*> members;
  for (const Ref<Component>& component : find_components<Component>(Inactive::include)) {
    // One that is not live yet is left out, since add_live() will add it; taking it here would
    // list it twice.
    if (component->live_ && filter(*component)) members.push_back(component.get());
  }
  return rosters_.emplace_back(filter, std::move(members)).second;
}

void World::add_live(Component& component) {
  for (auto& [filter, members] : rosters_) {
    if (filter(component)) members.push_back(&component);
  }
  if (component.started_) {
    // A component that goes live again is not given a second on_start.
    schedule_frames(component);
  } else {
    waiting_to_start_.emplace_back(component);
  }
}

void World::remove_live(Component& component) {
  for (auto& [filter, members] : rosters_) std::erase(members, &component);
  if (component.type().has_frame_callback) frame_calls_.remove(component);
  if (component.type().has_late_frame_callback) late_frame_calls_.remove(component);
}

void World::schedule_frames(Component& component) {
  if (component.type().has_frame_callback) frame_calls_.add(component);
  if (component.type().has_late_frame_callback) late_frame_calls_.add(component);
}

void World::run_posted_work() {
  for (const auto& work : main_thread_.queue_->take()) guarded(nullptr, work);
}

// Components that an on_start adds go into the emptied list, and the outer loop starts them before
// this returns.
void World::run_starts() {
  while (!waiting_to_start_.empty()) {
    for (const Ref<Component>& component : std::exchange(waiting_to_start_, {})) {
      // An entry may have died or been switched off while it waited, or be listed twice after
      // going live twice.
      if (!component || !component->live_ || component->started_) continue;
      // Both steps precede on_start: if that switches the component off, remove_live() finds its
      // entries to blank, and switching it on again does not queue another start.
      component->started_ = true;
      schedule_frames(*component);
      guarded(component.get(), [&] { component->on_start(); });
    }
  }
}

void World::destroy_doomed() {
  // Destroying one thing may doom others, so this repeats until both lists stay empty.
  while (!doomed_objects_.empty() || !doomed_components_.empty()) {
    for (const Ref<Component>& component : std::exchange(doomed_components_, {})) {
      if (component) component->destroy_now();
    }
    for (const Ref<Object>& object : std::exchange(doomed_objects_, {})) {
      if (object) object->destroy_now();
    }
  }
}

void World::free_buried() {
  if (buried_objects_.empty() && buried_components_.empty()) return;
  // Must come before the lists are cleared, while the components that a routine may still use are
  // in memory.
  scene_state().scheduler.stop_orphans();
  buried_components_.clear();
  buried_objects_.clear();
}

}  // namespace rilobix
