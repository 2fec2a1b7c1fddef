#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "support/http_server.h"

namespace rilobix {

// Stands in for the course's server: it accepts every script, hands out ids, and can be made to fail once.
class CourseServer {
 public:
  CourseServer();

  // Points the running app at this server; needed again after a restart.
  void connect() const;

  // The nth script request from now, counting from 1, gets this reply and is not accepted.
  void fail(int nth, HttpServer::Reply reply);
  bool has_failed() const;

  // "saveLesson.php?userID=7&..." for each request accepted since the last call, values decoded.
  std::vector<std::string> take_accepted();

 private:
  HttpServer::Reply answer(const HttpServer::Request& request);

  mutable std::mutex mutex_;
  std::vector<std::string> accepted_;
  int requests_until_failure_ = 0;
  HttpServer::Reply failure_;
  int sessions_ = 0;
  int modules_ = 0;
  HttpServer http_;
};

}  // namespace rilobix
