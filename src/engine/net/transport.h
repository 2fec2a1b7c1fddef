#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "engine/net/http.h"

// What carries the requests of http::send and http::send_async. The app's own goes over the network; a test
// may put a stand-in in its place, one that answers on the app's clock, for instance.
namespace rilobix::http {

// A request on its way. Dropping it abandons the request.
class Exchange {
 public:
  virtual ~Exchange() = default;
  // The response, if it has come within `patience` of real time.
  virtual std::optional<Response> take(std::chrono::milliseconds patience) = 0;
};

class Transport {
 public:
  virtual ~Transport() = default;
  // Sends the request on its way, and returns at once.
  virtual std::unique_ptr<Exchange> start(const Request& request) = 0;
};

// The one in use: the network unless another was put in its place.
Transport& transport();
// The network: libcurl on a thread of its own, which keeps the connections that a server leaves open for
// the requests that follow. Made at its first request and ended with the app; a stand-in may pass requests
// on to it.
Transport& network();
// Puts `stand_in` in the network's place until the app is torn down; null puts the network back.
void use_transport(std::shared_ptr<Transport> stand_in);

}  // namespace rilobix::http
