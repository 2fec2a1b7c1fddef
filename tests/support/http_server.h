#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/http.h"

namespace rilobix {

// A real HTTP server on loopback that records each request and answers as it is told.
class HttpServer {
 public:
  struct Request {
    std::string method;
    std::string target;                          // As sent: "/save.php?name=Zo%C3%A9".
    std::string path;                            // "/save.php"
    std::map<std::string, std::string> headers;  // By lower-case name.
    std::string body;
    http::Fields fields;  // Those of the query, then of the form, decoded.

    // Empty if there is none of that name.
    std::string field(std::string_view name) const;
  };

  struct Reply {
    // The server hangs up after it, as the reply says.
    static Reply text(std::string_view body, int status = 200);
    // The connection stays open for the client's next request.
    static Reply kept_alive(std::string_view body, int status = 200);
    static Reply garbage() { return {"\x01\xFF this is not HTTP\r\n\r\n"}; }
    static Reply dropped_connection() { return {}; }
    static Reply silence() { return {.hang_up = false}; }

    std::string bytes;
    bool hang_up = true;
  };

  // It runs on the server's thread, one request at a time, and must not call the server.
  using Handler = std::function<Reply(const Request&)>;

  // Until told otherwise it answers everything with an empty success.
  HttpServer();
  ~HttpServer();

  // "http://127.0.0.1:port/" and then `path`.
  std::string url(std::string_view path = "") const;

  void answer(Handler handler);
  void answer(Reply reply);

  std::vector<Request> requests() const;
  // Those since the last call.
  std::vector<Request> take_requests();
  // How many connections the clients have opened.
  int connections() const;

 private:
  void serve();
  Reply reply_to(const Request& request);

  int listener_ = -1;
  int port_ = 0;
  mutable std::mutex mutex_;
  Handler handler_;
  std::vector<Request> requests_;
  int connections_ = 0;
  std::thread thread_;
};

}  // namespace rilobix
