#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <string>

#include "engine/scene/object.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace rilobix {

// A piece of behaviour on an object. A subclass that scenes use lists its fields and operations in
// `static void describe(Type<Subclass>& type)`; see type.h. Its constructor has no object() yet.
class Component : public Entity {
 public:
  virtual ~Component() = default;

  Object& object() const { return *object_; }
  const std::string& name() const { return object_->name(); }
  const TypeInfo& type() const { return *type_; }
  // What follows "#" in a scene file that puts several components of one type on an object.
  const std::string& instance_label() const { return label_; }

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  bool active_and_enabled() const { return enabled_ && object_->active_in_hierarchy() && !destroyed(); }

  // At the end of the frame.
  void destroy();
  void destroy_now();

  // Stops when the object is deactivated or the component destroyed; on an inactive object it never starts.
  Running start_routine(Routine routine);
  void stop_routines();
  // Runs on while the object is inactive, and ends once the component is destroyed.
  Running start_task(Task task);

  // In game time, never before the next frame, at most once per frame, and also while the object is inactive.
  Running call_after(double seconds, std::function<void()> action);
  Running call_every(double first_delay, double period, std::function<void()> action);
  void cancel_calls();

  // The engine's callbacks, in the order of a life. Only overriding a frame callback makes it cost time.

  // Once, when the object is first active, even if the component is disabled. A scene's fields are all set.
  virtual void on_create() {}
  virtual void on_enable() {}
  // Once, before the first frame callback.
  virtual void on_start() {}
  virtual void on_frame() {}
  // After routines, timelines and animation.
  virtual void on_late_frame() {}
  virtual void on_disable() {}
  // Only after on_create.
  virtual void on_destroy() {}
  // These two reach every created component on an active object.
  virtual void on_app_pause(bool /*paused*/) {}
  virtual void on_app_quit() {}

 private:
  friend class Object;
  friend class SceneReader;
  friend class World;

  void create_if_due();
  void follow_activity();
  void finish();

  Object* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  std::string label_;
  bool enabled_ = true;
  bool created_ = false;
  bool live_ = false;  // between on_enable and on_disable
  bool started_ = false;
  bool dying_ = false;
  bool owns_coroutines_ = false;
};

void report_failure(const Component* where, const std::exception& failure);

// Runs `action`. A failure is logged with the component and its object's path, and gives false.
template <class Action>
bool guarded(const Component* where, Action&& action) {
  try {
    action();
    return true;
  } catch (const std::exception& failure) {
    report_failure(where, failure);
    return false;
  }
}

}  // namespace rilobix
