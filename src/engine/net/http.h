#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/routine.h"

// Requests over http and https, within the NetLimits, carried by the transport (transport.h). Only the
// connections that a server leaves open are kept from one to the next, and a failure is an outcome, never an
// exception.
namespace rilobix::http {

// Names and values, in the order that they are sent.
using Fields = std::vector<std::pair<std::string, std::string>>;

// Every byte but letters, digits and "-._~" becomes %XX.
std::string percent_encode(std::string_view text);
// "name=value&name=value", for a query or a form.
std::string encode_fields(const Fields& fields);

struct Request {
  std::string url;
  // Declared if it is not empty.
  std::string content_type;
  // With a form the request is a POST, else a GET.
  std::optional<Fields> form;
};

enum class Outcome {
  kSuccess,
  // No server was reached, or it fell silent or hung up.
  kConnectionError,
  // The server answered with an error status.
  kProtocolError,
  // The server's answer is not HTTP, is cut short or is too long.
  kDataProcessingError,
};

// "Success", "ConnectionError", and so on.
std::string_view name_of(Outcome outcome);

struct Response {
  Outcome outcome = Outcome::kConnectionError;
  int status = 0;
  std::string body;
  // Fit for the log: it holds nothing of the query or the form.
  std::string error;

  bool ok() const { return outcome == Outcome::kSuccess; }
};

// Blocks until the reply has been read.
Response send(const Request& request);

// Waits for the reply while frames go on; the main thread waits for the network no longer than what is left
// of the frame's share of prompt waits (prompt_waits.h), so that a server close by that answers at once is
// answered in the same frame. A request gives up once the NetLimits' total of the app's wall time has
// passed. On a virtual clock the wait is always for one frame at least: a server that answers within a
// moment of real time has done so by the next frame, and a silent one times out in virtual time. Name the
// request before the co_await.
TaskOf<Response> send_async(Request request);

}  // namespace rilobix::http
