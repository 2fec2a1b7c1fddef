#include "engine/scene/waiting_list.h"

#include <algorithm>

#include "engine/scene/scheduler.h"

namespace rilobix {

WaitingList::~WaitingList() {
  for (Waiter* waiter : waiters_) waiter->list_ = nullptr;
}

WaitingList::Waiter WaitingList::wait() { return Waiter(*this); }

bool WaitingList::wake_first() {
  if (waiters_.empty()) return false;
  Waiter& first = *waiters_.front();
  waiters_.pop_front();
  first.list_ = nullptr;
  first.fiber_->wake();
  return true;
}

WaitingList::Waiter::~Waiter() {
  if (list_) std::erase(list_->waiters_, this);
}

// The fiber is alive while its coroutines are: stopping it destroys them, and with them this waiter.
void WaitingList::Waiter::suspend(detail::Promise& promise) {
  fiber_ = promise.fiber;
  fiber_->park(promise);
  list_->waiters_.push_back(this);
}

}  // namespace rilobix
