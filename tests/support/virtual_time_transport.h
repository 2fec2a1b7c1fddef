#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/transport.h"

namespace rilobix {

// A server that is slow on the app's virtual clock, in front of a real one on loopback: each request to it
// reaches the real server once the virtual wall time has moved on by the reply's time, one request at a time
// as a server answers them, while the frames go on. Others go to the network. Main thread only.
class VirtualTimeTransport final : public http::Transport,
                                   public std::enable_shared_from_this<VirtualTimeTransport> {
 public:
  // Requests whose address starts with `server` go through here; of those, the ones that start with `slow`
  // take the reply's time.
  VirtualTimeTransport(std::string server, std::string slow);

  // For the requests that start from now on.
  void set_reply_seconds(double seconds) { reply_seconds_ = seconds; }

  std::unique_ptr<http::Exchange> start(const http::Request& request) override;

  // Sends on the requests whose time has come, those that the app no longer awaits among them.
  void catch_up();

 private:
  struct Held {
    http::Request request;
    double due = 0;
    std::optional<http::Response> response;
  };
  class HeldExchange;

  std::string server_;
  std::string slow_;
  double reply_seconds_ = 0;
  double last_due_ = 0;
  std::deque<std::shared_ptr<Held>> waiting_;
};

}  // namespace rilobix
