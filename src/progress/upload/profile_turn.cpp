#include "progress/upload/profile_turn.h"

#include <deque>
#include <map>
#include <set>

#include "engine/base/service.h"

namespace rilobix {
namespace {

struct Turns {
  // By profile, the tickets in the order they came; the first holds the turn.
  std::map<std::string, std::deque<int>> queues;
  std::set<std::string> closed;
  int last_ticket = 0;
};

}  // namespace

TaskOf<std::shared_ptr<ProfileTurn>> ProfileTurn::take(std::string name) {
  Turns& turns = service<Turns>();
  const int ticket = ++turns.last_ticket;
  turns.queues[name].push_back(ticket);
  // Taken at once when nobody holds it, else when the one before lets go.
  auto turn = std::make_shared<ProfileTurn>(name, ticket);
  const std::function<bool()> is_mine = [name, ticket] {
    const Turns* now = existing_service<Turns>();
    return !now || now->queues.at(name).front() == ticket;
  };
  co_await until(is_mine);
  co_return turn;
}

ProfileTurn::~ProfileTurn() {
  Turns* turns = existing_service<Turns>();
  if (!turns) return;
  std::deque<int>& queue = turns->queues[name_];
  std::erase(queue, ticket_);
  if (queue.empty()) {
    turns->queues.erase(name_);
    // A learner who takes the name afterwards is another child.
    turns->closed.erase(name_);
  }
}

void ProfileTurn::close(const std::string& name) { service<Turns>().closed.insert(name); }

bool ProfileTurn::is_closed(const std::string& name) { return service<Turns>().closed.contains(name); }

bool ProfileTurn::any() { return !service<Turns>().queues.empty(); }

}  // namespace rilobix
