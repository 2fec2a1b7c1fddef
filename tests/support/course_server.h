#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "support/http_server.h"
#include "support/virtual_time_transport.h"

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
  // real time passes (the app's requests wait in a VirtualTimeTransport), on the real one the server's thread
  // sleeps. The clock is the one when this is called.
  void answer_after(double seconds);
  bool has_failed() const;
  // From now on the server leaves each connection open for the client's next request, as a web server does.
  void keep_connections();

  // "saveLesson.php?userID=7&..." for each request accepted since the last call, values decoded.
  // Also on a virtual clock, what the server has accepted by the clock's time, even of requests that the app
  // no longer awaits.
  std::vector<std::string> take_accepted();
  // For an app in a process of its own: blocks until that many requests have been accepted since the last
  // take, or the failing one has come. False when a minute passes first.
  bool wait_for_accepted(std::size_t count);
  bool wait_for_failure();

 private:
  HttpServer::Reply answer(const HttpServer::Request& request);
  HttpServer::Reply reply(std::string_view body, int status = 200) const;
  // On the server's thread, for as long as answer_after says on the real clock.
  void hold_reply() const;
  // Puts the requests that the app sends on its virtual clock in the server's time.
  void catch_up() const;

  mutable std::mutex mutex_;
  std::condition_variable answered_;
  std::vector<std::string> accepted_;
  int requests_until_failure_ = 0;
  HttpServer::Reply failure_;
  std::function<void()> meanwhile_;
  double reply_seconds_ = 0;
  bool on_real_clock_ = false;
  std::atomic<bool> keeps_connections_ = false;
  int sessions_ = 0;
  int modules_ = 0;
  HttpServer http_;
  std::shared_ptr<VirtualTimeTransport> virtual_time_;
};

}  // namespace rilobix
