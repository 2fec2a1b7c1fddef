#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <vector>

#include "support/http_server.h"

namespace rilobix {

// Stands in for the course's server: it accepts every script, hands out ids, and can be made to fail once.
class CourseServer {
 public:
  CourseServer();
  ~CourseServer();

  // Points the running app at this server; needed again after a restart.
  void connect() const;
  // The server's address, for an app in a process of its own.
  std::string url() const;

  // The nth script request from now, counting from 1, gets this reply and is not accepted. `meanwhile` runs
  // first, on the server's thread, while the app waits for the reply.
  void fail(int nth, HttpServer::Reply reply, std::function<void()> meanwhile = nullptr);
  // Each reply from now on takes this long on the app's clock, while its frames go on: on a virtual clock no
  // real time passes, on the real one the server's thread sleeps. The clock is the one when this is called.
  void answer_after(double seconds);
  bool has_failed() const;

  // "saveLesson.php?userID=7&..." for each request accepted since the last call, values decoded.
  std::vector<std::string> take_accepted();
  // For an app in a process of its own: blocks until that many requests have been accepted since the last
  // take, or the failing one has come. False when a minute passes first.
  bool wait_for_accepted(std::size_t count);
  bool wait_for_failure();

 private:
  HttpServer::Reply answer(const HttpServer::Request& request);
  // On the server's thread, for as long as answer_after says.
  void hold_reply() const;

  mutable std::mutex mutex_;
  std::condition_variable answered_;
  std::vector<std::string> accepted_;
  int requests_until_failure_ = 0;
  HttpServer::Reply failure_;
  std::function<void()> meanwhile_;
  double reply_seconds_ = 0;
  bool on_real_clock_ = false;
  int sessions_ = 0;
  int modules_ = 0;
  std::stop_source stop_;  // Ends a hold, so that the server's thread can be joined.
  HttpServer http_;
};

}  // namespace rilobix
