#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/routine.h"

namespace rilobix {

// One started coroutine, with the chain of those that it awaits.
struct Fiber {
  enum class Kind { routine, task, timed_call };

  std::optional<Task> root;
  detail::Promise* waiting = nullptr;
  // Empty while it is parked: then only wake() makes it due.
  std::function<bool()> is_over;
  Wait::When when = Wait::When::after_frame_callbacks;
  Ref<Component> owner;
  Kind kind = Kind::task;
  bool executing = false;
  bool stopped = false;

  void stop();
  // Suspends it at this coroutine until wake(), for a WaitingList.
  void park(detail::Promise& promise);
  void wake();
};

// Starts, resumes and stops the app's coroutines.
class Scheduler {
 public:
  Running start(Task task, Component* owner, Fiber::Kind kind);
  // With a kind, only the coroutines of that kind.
  void resume_due(Wait::When when, std::optional<Fiber::Kind> kind = std::nullopt);
  // Without a kind, all that the component owns.
  void stop_owned(const Component& owner, std::optional<Fiber::Kind> kind);
  // Stops those that wait inside a member of a destroyed component, while its memory is still there.
  void stop_orphans();
  void stop_all();

 private:
  static void run(Fiber& fiber, std::coroutine_handle<> from);

  std::vector<std::shared_ptr<Fiber>> fibers_;
};

}  // namespace rilobix
