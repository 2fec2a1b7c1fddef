#pragma once

#include <coroutine>
#include <deque>

#include "engine/scene/routine.h"

namespace rilobix {

// Coroutines that wait to be woken one at a time, in the order they came: for something that one holder
// hands to the next, such as a turn. A waiter costs nothing while it waits, and a wake resumes it at the
// scheduler's next pass, never inside wake_first(), so that a destructor may wake the next. A waiter whose
// coroutine is stopped while it waits (its component destroyed, say) leaves the list; one stopped after its
// wake, before it resumes, takes the wake with it, so what a holder hands on it hands on again as it ends.
// The list may end before its waiters: they then wait for nothing, until they are stopped.
class WaitingList {
 public:
  class Waiter;

  WaitingList() = default;
  ~WaitingList();
  WaitingList(const WaitingList&) = delete;
  WaitingList& operator=(const WaitingList&) = delete;

  // co_await list.wait() suspends until the waiter is woken.
  Waiter wait();
  // Wakes the waiter that came first; false when none waits.
  bool wake_first();
  bool empty() const { return waiters_.empty(); }

 private:
  std::deque<Waiter*> waiters_;
};

// Not an aggregate, and neither copied nor moved: the list holds its address from its suspension on.
class WaitingList::Waiter {
 public:
  explicit Waiter(WaitingList& list) : list_(&list) {}
  ~Waiter();
  Waiter(const Waiter&) = delete;
  Waiter& operator=(const Waiter&) = delete;

  bool await_ready() const { return false; }
  template <class Caller>
  void await_suspend(std::coroutine_handle<Caller> caller) {
    suspend(caller.promise());
  }
  void await_resume() const {}

 private:
  friend class WaitingList;
  void suspend(detail::Promise& promise);

  WaitingList* list_;  // null once woken, or once the list has ended
  Fiber* fiber_ = nullptr;
};

}  // namespace rilobix
