#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/http.h"

// The one form that every exchange with the course's server has.
namespace rilobix::server {

// What a script reported: on success the payload, else the reason.
struct requestResult {
  bool status = false;
  std::string message;
};

// Why a script that names no payload fails on a reply without a status code.
inline constexpr std::string_view kNoStatusCode = "the reply carries no status code: it is not the server's";

// The status; a failure's reason goes to the log.
bool succeeded(const requestResult& result);

// A script's reply: ";"-separated tokens, trimmed and in small letters.
class Reply {
 public:
  explicit Reply(std::string_view body);

  bool has(std::string_view token) const;
  // Whether it carries a two-digit status code, as every reply of the server does. A page of a captive
  // portal or a proxy carries none.
  bool has_status_code() const;
  // The message of the first token that is one of the codes.
  std::optional<std::string> failure(const http::Fields& messages_by_code) const;
  // What follows a prefix such as "sid:"; empty when no token has it.
  std::string identifier(std::string_view prefix) const;

 private:
  std::vector<std::string> tokens_;
};

// Blocks until the reply is read. Throws when none comes, or when no server is set.
Reply request(std::string_view script, const http::Fields& parameters);

// How long the main thread may stand still for uploads in one frame, before the last request starts.
inline constexpr double kLongestHold = 3;

// The requests of one upload run, which block the main thread. The run ends at the first that fails in
// transport, and starts none once the main thread has been held for kLongestHold in this frame, by this run
// or by one before it: what is left waits for the next run, so that a frame lasts at most that and one
// request (NetLimits).
class Run {
 public:
  static constexpr double kNoEnd = std::numeric_limits<double>::infinity();

  // Nor does it start one at or after the wall time `ends_at`.
  explicit Run(double ends_at = kNoEnd) : ends_at_(ends_at) {}

  // Throws when the run is over, before this request or through it.
  Reply request(std::string_view script, const http::Fields& parameters);
  bool over() const { return over_; }

 private:
  double ends_at_;
  bool over_ = false;
};

// The connectivity test. Without a server it is false at once.
TaskOf<bool> Ping();

// Throws when the stored date cannot be read.
std::string getDatetimeStringInMysqlFormat(std::string_view stored_date);
std::string GetDeviceID();
std::string number(float value);
std::string number(int value);

}  // namespace rilobix::server
