#include "progress/upload/profile_turn.h"

#include "progress/progress_state.h"

namespace rilobix {
namespace {

using Turns = ProgressState::Uploads::Turns;

Turns& turns() { return progress_state().uploads.turns; }

}  // namespace

TaskOf<std::shared_ptr<ProfileTurn>> ProfileTurn::take(std::string name) {
  Turns::Queue& queue = turns().queues[name];
  const int ticket = ++turns().last_ticket;
  queue.tickets.push_back(ticket);
  // Made before the wait, so that a waiter that is stopped gives its place up, and the turn if it was handed
  // it.
  auto turn = std::make_shared<ProfileTurn>(name, ticket);
  if (queue.tickets.front() != ticket) co_await queue.waiting.wait();
  co_return turn;
}

// A holder that lets go hands the turn to the next ticket, whose coroutine is the first waiter.
ProfileTurn::~ProfileTurn() {
  ProgressState* state = Installed<ProgressState>::existing();
  if (!state) return;
  Turns& all = state->uploads.turns;
  const auto place = all.queues.find(name_);
  if (place == all.queues.end()) return;
  Turns::Queue& queue = place->second;
  const bool held = queue.tickets.front() == ticket_;
  std::erase(queue.tickets, ticket_);
  if (queue.tickets.empty()) {
    all.queues.erase(place);
    // A learner who takes the name afterwards is another child.
    all.closed.erase(name_);
  } else if (held) {
    queue.waiting.wake_first();
  }
}

void ProfileTurn::close(const std::string& name) { turns().closed.insert(name); }

bool ProfileTurn::is_closed(const std::string& name) { return turns().closed.contains(name); }

bool ProfileTurn::any() { return !turns().queues.empty(); }

}  // namespace rilobix
