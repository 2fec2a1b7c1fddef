#include "progress/upload/profile_turn.h"

#include <deque>
#include <map>
#include <set>

#include "engine/base/service.h"
#include "engine/scene/waiting_list.h"

namespace rilobix {
namespace {

// Of one profile: the tickets in the order they came, the first holding the turn, and those who wait for it
// in the same order.
struct Queue {
  std::deque<int> tickets;
  WaitingList waiting;
};

struct Turns {
  std::map<std::string, Queue> queues;
  std::set<std::string> closed;
  int last_ticket = 0;
};

}  // namespace

TaskOf<std::shared_ptr<ProfileTurn>> ProfileTurn::take(std::string name) {
  Turns& turns = service<Turns>();
  Queue& queue = turns.queues[name];
  const int ticket = ++turns.last_ticket;
  queue.tickets.push_back(ticket);
  // Made before the wait, so that a waiter that is stopped gives its place up, and the turn if it was handed
  // it.
  auto turn = std::make_shared<ProfileTurn>(name, ticket);
  if (queue.tickets.front() != ticket) co_await queue.waiting.wait();
  co_return turn;
}

// A holder that lets go hands the turn to the next ticket, whose coroutine is the first waiter.
ProfileTurn::~ProfileTurn() {
  Turns* turns = existing_service<Turns>();
  if (!turns) return;
  const auto place = turns->queues.find(name_);
  if (place == turns->queues.end()) return;
  Queue& queue = place->second;
  const bool held = queue.tickets.front() == ticket_;
  std::erase(queue.tickets, ticket_);
  if (queue.tickets.empty()) {
    turns->queues.erase(place);
    // A learner who takes the name afterwards is another child.
    turns->closed.erase(name_);
  } else if (held) {
    queue.waiting.wake_first();
  }
}

void ProfileTurn::close(const std::string& name) { service<Turns>().closed.insert(name); }

bool ProfileTurn::is_closed(const std::string& name) { return service<Turns>().closed.contains(name); }

bool ProfileTurn::any() { return !service<Turns>().queues.empty(); }

}  // namespace rilobix
