/*
 * Moves a component through its callbacks and ties its coroutines to its life. Changes of the
 * enabled flag or of the object's activity lead to follow_activity(), which compares the wanted
 * state with live_ and runs the callback for the difference. finish() takes the same path with
 * dying_ set, so on_disable comes before on_destroy. Callbacks run inside guarded(), so one that
 * throws a std::exception is logged and the component carries on.
 */
#include "engine/scene/component.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/scene/scene_state.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/type.h"
#include "engine/scene/world.h"

namespace rilobix {
namespace {

// Waiting for a frame before looking at the time keeps a zero or negative delay from running the
// action at once.
Task call_later(const Component* owner, double delay, std::optional<double> period,
                std::function<void()> action) {
  double due = app_clock().game_time() + delay;
  while (true) {
    co_await next_frame();
    co_await game_seconds(due - app_clock().game_time());
    guarded(owner, action);
    if (!period) co_return;
    // Counting from the due time keeps small delays from adding up: due 10, period 1, run at 10.02
    // gives 11. Run at 13.5 it gives 13.5, so missed calls are dropped rather than made up.
    due = std::max(due + *period, app_clock().game_time());
  }
}

Running start_owned(Component& owner, Task task, Fiber::Kind kind) {
  return owner.destroyed() ? Running() : scene_state().scheduler.start(std::move(task), &owner, kind);
}

}  // namespace

void Component::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  object_->touch();
  follow_activity();
}

void Component::destroy() { world().destroy_later(*this); }

// The callbacks in finish() must run before the component is retired and detached. A nested call
// from on_destroy returns at dying_.
void Component::destroy_now() {
  if (dying_) return;
  finish();
  retire();
  object_->remove(*this);
}

Running Component::start_routine(Routine routine) {
  if (!object_->active_in_hierarchy()) {
    log::warning("{} on {}: a routine cannot start on an inactive object", type_->name, object_->path());
    return {};
  }
  owns_coroutines_ = true;
  return start_owned(*this, std::move(routine), Fiber::Kind::routine);
}

void Component::stop_routines() {
  if (owns_coroutines_) scene_state().scheduler.stop_owned(*this, Fiber::Kind::routine);
}

Running Component::start_task(Task task) {
  owns_coroutines_ = true;
  return start_owned(*this, std::move(task), Fiber::Kind::task);
}

Running Component::call_after(double seconds, std::function<void()> action) {
  owns_coroutines_ = true;
  return start_owned(*this, call_later(this, seconds, std::nullopt, std::move(action)),
                     Fiber::Kind::timed_call);
}

Running Component::call_every(double first_delay, double period, std::function<void()> action) {
  owns_coroutines_ = true;
  return start_owned(*this, call_later(this, first_delay, period, std::move(action)),
                     Fiber::Kind::timed_call);
}

void Component::cancel_calls() { scene_state().scheduler.stop_owned(*this, Fiber::Kind::timed_call); }

// created_ is set before the callback, so an on_create that changes activity, or throws, is not
// run a second time.
void Component::create_if_due() {
  if (created_ || dying_ || !object_->active_in_hierarchy()) return;
  created_ = true;
  guarded(this, [this] { on_create(); });
}

// `wanted` is computed after on_create, which may have disabled the component. live_ changes
// before the callback so that a nested call compares with the new state.
void Component::follow_activity() {
  create_if_due();
  const bool wanted = active_and_enabled() && !dying_;
  if (live_ == wanted) return;
  live_ = wanted;
  if (live_) {
    world().add_live(*this);
    guarded(this, [this] { on_enable(); });
  } else {
    world().remove_live(*this);
    guarded(this, [this] { on_disable(); });
  }
}

void Component::finish() {
  if (dying_) return;
  dying_ = true;
  follow_activity();
  if (created_) guarded(this, [this] { on_destroy(); });
  if (owns_coroutines_) scene_state().scheduler.stop_owned(*this, std::nullopt);
}

void report_failure(const Component* where, const std::exception& failure) {
  if (where) {
    log::error("{} on {}: {}", where->type().name, where->object().path(), failure.what());
  } else {
    log::error("{}", failure.what());
  }
}

}  // namespace rilobix
