/*
 * Runs coroutines as fibers: start() runs a task up to its first wait, and resume_due() continues
 * those whose condition holds at the given point of the frame. Wait::suspend() notes in the fiber
 * which coroutine waits, for what and until which point, and run() resumes it from there. Stopped
 * fibers keep their place in fibers_ until resume_due() or stop_all() removes them, so coroutines
 * may start and stop others during a pass.
 */
#include "engine/scene/scheduler.h"

#include "engine/base/clock.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_state.h"

namespace rilobix {
namespace {

// A sum of frame times may fall short of the round figure that it stands for.
constexpr double kTimeTolerance = 1e-6;

// Checks the whole chain from the innermost waiting coroutine outwards, since a destroyed host
// anywhere in it makes resuming unsafe.
bool is_orphan(const Fiber& fiber) {
  for (const detail::Promise* promise = fiber.waiting; promise; promise = promise->caller) {
    if (promise->host && !*promise->host) return true;
  }
  return false;
}

}  // namespace

void Fiber::stop() {
  stopped = true;
  // A running coroutine must not be destroyed under its own feet; run() calls stop() again once
  // control is back.
  if (executing) return;
  waiting = nullptr;
  is_over = nullptr;
  // Moved out first: destructors of the coroutine's locals may come back here.
  const std::optional<Task> ending = std::move(root);
  // Moving from an optional leaves it engaged, so it is emptied explicitly. The coroutine itself
  // is destroyed with `ending`, on return.
  root.reset();
}

void Fiber::park(detail::Promise& promise) {
  waiting = &promise;
  is_over = nullptr;
  when = Wait::When::after_frame_callbacks;
}

// Does not resume at once: the next resume_due() for this fiber's point finds it due.
void Fiber::wake() {
  is_over = [] { return true; };
}

Running Scheduler::start(Task task, Component* owner, Fiber::Kind kind) {
  const auto fiber = std::make_shared<Fiber>();
  fiber->owner = owner;
  fiber->kind = kind;
  detail::Promise& promise = *fiber->root.emplace(std::move(task)).promise_;
  promise.fiber = fiber.get();
  // Listed before it first runs, so that the stop functions already reach it.
  fibers_.push_back(fiber);
  run(*fiber, promise.handle);
  return Running(fiber);
}

void Scheduler::run(Fiber& fiber, std::coroutine_handle<> from) {
  const Component* owner = fiber.owner.get();
  fiber.waiting = nullptr;
  fiber.executing = true;
  from.resume();
  fiber.executing = false;

  const detail::Promise& root = *fiber.root->promise_;
  // The stored exception surfaces only here, inside guarded(), so one failing coroutine does not
  // break the pass over the others.
  if (root.failure) guarded(owner, [&] { std::rethrow_exception(root.failure); });
  if (fiber.stopped || root.handle.done()) fiber.stop();
}

void Scheduler::resume_due(Wait::When when, std::optional<Fiber::Kind> kind) {
  // The count is fixed, so fibers started during the pass wait for the next one. Access is by
  // index because a start may reallocate the vector.
  for (std::size_t i = 0, count = fibers_.size(); i < count; ++i) {
    Fiber& fiber = *fibers_[i];
    if (fiber.stopped || fiber.when != when || (kind && fiber.kind != kind)) continue;
    bool due = false;
    // Orphans are sorted out before is_over is called, as the condition may use the destroyed
    // component. A condition that throws also stops its fiber.
    if (is_orphan(fiber) || !guarded(fiber.owner.get(), [&] { due = fiber.is_over && fiber.is_over(); })) {
      fiber.stop();
    } else if (due && !fiber.stopped) {
      run(fiber, fiber.waiting->handle);
    }
  }
  std::erase_if(fibers_, [](const auto& fiber) { return fiber->stopped; });
}

void Scheduler::stop_owned(const Component& owner, std::optional<Fiber::Kind> kind) {
  for (std::size_t i = 0, count = fibers_.size(); i < count; ++i) {
    if (fibers_[i]->owner == &owner && (!kind || fibers_[i]->kind == kind)) fibers_[i]->stop();
  }
}

void Scheduler::stop_orphans() {
  for (std::size_t i = 0; i < fibers_.size(); ++i) {
    if (is_orphan(*fibers_[i])) fibers_[i]->stop();
  }
}

void Scheduler::stop_all() {
  for (std::size_t i = 0; i < fibers_.size(); ++i) fibers_[i]->stop();
  fibers_.clear();
}

bool Wait::suspend(detail::Promise& promise) {
  Fiber& fiber = *promise.fiber;
  // A condition that already holds lets the coroutine go on without suspending. A stopped fiber
  // must suspend, so that run() regains control and can destroy it. end_of_frame() suspends
  // although its condition is constantly true, because its point is after_drawing.
  if (!fiber.stopped && when_ == When::after_frame_callbacks && is_over_()) return false;
  fiber.waiting = &promise;
  fiber.is_over = std::move(is_over_);
  fiber.when = when_;
  return true;
}

Wait next_frame() {
  return Wait([frame = app_clock().frame()] { return app_clock().frame() > frame; });
}

Wait end_of_frame() {
  return Wait([] { return true; }, Wait::When::after_drawing);
}

// Waiting 0.5 from time 2 is over at 2.499999, so a sum of 2.4999995 does not cost another frame.
Wait game_seconds(double seconds) {
  return Wait(
      [due = app_clock().game_time() + seconds - kTimeTolerance] { return app_clock().game_time() >= due; });
}

Wait real_seconds(double seconds) {
  return Wait(
      [due = app_clock().real_time() + seconds - kTimeTolerance] { return app_clock().real_time() >= due; });
}

Wait wall_seconds(double seconds) {
  return Wait(
      [due = app_clock().wall_time() + seconds - kTimeTolerance] { return app_clock().wall_time() >= due; });
}

Wait until(std::function<bool()> condition) { return Wait(std::move(condition)); }

Running::operator bool() const {
  const auto fiber = fiber_.lock();
  return fiber && !fiber->stopped;
}

void Running::stop() const {
  if (const auto fiber = fiber_.lock()) fiber->stop();
}

Wait Running::finished() const {
  // The copied handle does not own the fiber; a stopped one counts as finished too.
  return Wait([running = *this] { return !running; });
}

Running detach(Task task) {
  return scene_state().scheduler.start(std::move(task), nullptr, Fiber::Kind::task);
}

}  // namespace rilobix
