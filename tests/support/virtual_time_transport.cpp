/*
 * Delays requests to one server by virtual time and then passes them to the real network. Requests
 * queue in order of their due time, and each poll of an exchange first sends on what is due.
 */
#include "support/virtual_time_transport.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/base/clock.h"
#include "engine/net/net_state.h"

namespace rilobix {

class VirtualTimeTransport::HeldExchange final : public http::Exchange {
 public:
  HeldExchange(std::shared_ptr<VirtualTimeTransport> transport, std::shared_ptr<Held> held)
      : transport_(std::move(transport)), held_(std::move(held)) {}

  // The waiting time is ignored, since virtual time cannot pass inside the call. A reply is handed
  // out once.
  std::optional<http::Response> take(std::chrono::milliseconds) override {
    transport_->catch_up();
    return std::exchange(held_->response, std::nullopt);
  }

 private:
  std::shared_ptr<VirtualTimeTransport> transport_;
  std::shared_ptr<Held> held_;
};

VirtualTimeTransport::VirtualTimeTransport(std::string server, std::string slow)
    : server_(std::move(server)), slow_(std::move(slow)) {}

std::unique_ptr<http::Exchange> VirtualTimeTransport::start(const http::Request& request) {
  if (!request.url.starts_with(server_)) return http::network().start(request);
  // With replies of 2 s, two slow requests made at 10 s are due at 12 s and 14 s. A quick one
  // after them is due at 14 s too: it adds no time but waits its turn.
  const double now = app_clock().wall_time();
  // Like a server that answers one request at a time, each waits for the one before.
  last_due_ = (waiting_.empty() ? now : std::max(now, last_due_)) +
              (request.url.starts_with(slow_) ? reply_seconds_ : 0);
  // The queue shares ownership, so a request is still sent after its exchange is dropped.
  const auto held = std::make_shared<Held>(Held{.request = request, .due = last_due_});
  waiting_.push_back(held);
  return std::make_unique<HeldExchange>(shared_from_this(), held);
}

void VirtualTimeTransport::catch_up() {
  if (waiting_.empty() || !Installed<NetState>::existing()) return;
  const double now = app_clock().wall_time();
  // Due times never fall along the queue, so looking at the front is enough.
  while (!waiting_.empty() && waiting_.front()->due <= now) {
    const std::shared_ptr<Held> held = std::move(waiting_.front());
    waiting_.pop_front();
    // The real server answers at once; the network gives up within its limits.
    held->response = http::network().start(held->request)->take(std::chrono::hours(1));
  }
}

}  // namespace rilobix
