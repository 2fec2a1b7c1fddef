#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/scene/ref.h"

// Waiting code. A coroutine does nothing until it is started (Component::start_routine, start_task, detach)
// or awaited by another; then it runs at once up to its first wait.
//
// Take arguments by value, and never make a capturing lambda a coroutine. g++ 12 destroys an aggregate
// temporary twice when it is made inside a co_await expression: name lambdas and braced lists first.
namespace rilobix {

class Component;
struct Fiber;

namespace detail {

struct Promise {
  Promise() = default;

  // A member coroutine remembers its component, and is never resumed once that is destroyed.
  // g++ 12 deduces Self as a reference here.
  template <class Self, class... Args>
  requires std::is_base_of_v<Entity, std::remove_reference_t<Self>>
  explicit Promise(Self& self, Args&...) : host(std::in_place, self, &self) {}

  struct ReturnToCaller {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<>) const noexcept { return caller; }
    void await_resume() const noexcept {}
    std::coroutine_handle<> caller;
  };

  std::suspend_always initial_suspend() const noexcept { return {}; }
  ReturnToCaller final_suspend() const noexcept { return {caller ? caller->handle : std::noop_coroutine()}; }
  void unhandled_exception() { failure = std::current_exception(); }

  std::coroutine_handle<> handle;
  Promise* caller = nullptr;
  Fiber* fiber = nullptr;
  std::optional<Ref<const Entity>> host;
  std::exception_ptr failure;
};

template <class T>
struct PromiseOf : Promise {
  using Promise::Promise;
  void return_value(T result) { value.emplace(std::move(result)); }
  std::optional<T> value;
};

template <>
struct PromiseOf<void> : Promise {
  using Promise::Promise;
  void return_void() const {}
};

}  // namespace detail

// A coroutine that gives a T to whoever awaits it; a failure reaches the awaiter too.
template <class T>
class [[nodiscard]] TaskOf {
 public:
  struct promise_type : detail::PromiseOf<T> {
    using detail::PromiseOf<T>::PromiseOf;
    TaskOf get_return_object() {
      this->handle = std::coroutine_handle<promise_type>::from_promise(*this);
      return TaskOf(*this);
    }
  };

  TaskOf(TaskOf&& other) noexcept : promise_(std::exchange(other.promise_, nullptr)) {}
  ~TaskOf() {
    if (promise_) promise_->handle.destroy();
  }

  bool await_ready() const { return false; }
  template <class Caller>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<Caller> caller) {
    promise_->caller = &caller.promise();
    promise_->fiber = caller.promise().fiber;
    return promise_->handle;
  }
  T await_resume() {
    if (promise_->failure) std::rethrow_exception(promise_->failure);
    if constexpr (!std::is_void_v<T>) return std::move(*promise_->value);
  }

 private:
  friend class Scheduler;
  explicit TaskOf(promise_type& promise) : promise_(&promise) {}

  promise_type* promise_;
};

// One type, so that each can await the other; the name tells how the coroutine is meant to be started.
using Routine = TaskOf<void>;
using Task = TaskOf<void>;

// What a coroutine waits for. A wait that is already over does not suspend.
class [[nodiscard]] Wait {
 public:
  enum class When { after_frame_callbacks, after_drawing };

  explicit Wait(std::function<bool()> is_over, When when = When::after_frame_callbacks)
      : is_over_(std::move(is_over)), when_(when) {}

  bool await_ready() const { return false; }
  template <class Caller>
  bool await_suspend(std::coroutine_handle<Caller> caller) {
    return suspend(caller.promise());
  }
  void await_resume() const {}

 private:
  bool suspend(detail::Promise& promise);

  std::function<bool()> is_over_;
  When when_;
};

Wait next_frame();
// Until this frame has been drawn.
Wait end_of_frame();
// Stands still while the time scale is 0, and in the background.
Wait game_seconds(double seconds);
// Real time stands still in the background, with the rest of the scene.
Wait real_seconds(double seconds);
// Goes on in the background, for a task that must end there too.
Wait wall_seconds(double seconds);
// Asks once per frame.
Wait until(std::function<bool()> condition);

// A started coroutine. Dropping the handle lets it run on.
class Running {
 public:
  Running() = default;
  explicit Running(std::weak_ptr<Fiber> fiber) : fiber_(std::move(fiber)) {}

  // Whether it has neither finished nor been stopped.
  explicit operator bool() const;
  // One that stops itself runs on to its next wait.
  void stop() const;
  Wait finished() const;

 private:
  std::weak_ptr<Fiber> fiber_;
};

// Starts a task that belongs to nobody.
Running detach(Task task);

}  // namespace rilobix
