/*
 * Serves HTTP from one thread that polls the listener and the open connections, gathers bytes
 * until parse_request() finds a whole request, and sends what the handler returns. A test sets the
 * handler and reads the records from its own thread, under the same mutex. The constructor has the
 * port and a default handler ready before the thread starts; the destructor ends the thread by
 * shutting the listener down, then closes it.
 */
#include "support/http_server.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>

#include "engine/base/error.h"
#include "engine/base/text.h"

namespace rilobix {
namespace {

constexpr std::string_view kEndOfHead = "\r\n\r\n";

std::string percent_decode(std::string_view encoded) {
  std::string decoded;
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    // "Zo%C3%A9" becomes the bytes of "Zoé": each escape adds one byte, and skipping two
    // characters here leaves the third step to the loop.
    if (encoded[i] == '%') {
      decoded += static_cast<char>(std::stoi(std::string(encoded.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      decoded += encoded[i] == '+' ? ' ' : encoded[i];
    }
  }
  return decoded;
}

// What stands before and after the first `separator`.
std::pair<std::string, std::string> cut(const std::string& whole, char separator) {
  const auto at = whole.find(separator);
  // "a=b=c" gives "a" and "b=c"; without a separator the whole comes first and the second part is
  // empty.
  return {whole.substr(0, at), at == whole.npos ? "" : whole.substr(at + 1)};
}

void add_fields(http::Fields& fields, std::string_view encoded) {
  if (encoded.empty()) return;
  for (const std::string& field : text::split(encoded, "&")) {
    const auto [name, value] = cut(field, '=');
    fields.emplace_back(percent_decode(name), percent_decode(value));
  }
}

// Nothing while `bytes` are not yet a whole request.
std::optional<HttpServer::Request> parse_request(const std::string& bytes) {
  const auto head_length = bytes.find(kEndOfHead);
  if (head_length == bytes.npos) return std::nullopt;
  const auto lines = text::split(bytes.substr(0, head_length), "\r\n");
  const auto words = text::split(lines[0], " ");
  const auto [path, query] = cut(words.at(1), '?');
  HttpServer::Request request{words[0], words[1], path};
  for (const std::string& line : std::span(lines).subspan(1)) {
    const auto [name, value] = cut(line, ':');
    request.headers[text::lower(name)] = text::trim(value);
  }
  request.body = bytes.substr(head_length + kEndOfHead.size());
  // Without this header the request is whole as soon as its head is; with it, the body must have
  // arrived too.
  const auto length = request.headers.find("content-length");
  if (length != request.headers.end() && request.body.size() < std::stoul(length->second))
    return std::nullopt;
  // The query's fields go first, so field() prefers them to a form field of the same name.
  add_fields(request.fields, query);
  add_fields(request.fields, request.body);
  return request;
}

}  // namespace

std::string HttpServer::Request::field(std::string_view name) const {
  for (const auto& [key, value] : fields) {
    if (key == name) return value;
  }
  return "";
}

HttpServer::Reply HttpServer::Reply::text(std::string_view body, int status) {
  return {fmt::format("HTTP/1.1 {} -\r\nConnection: close\r\nContent-Length: {}\r\n\r\n{}", status,
                      body.size(), body)};
}

HttpServer::Reply HttpServer::Reply::kept_alive(std::string_view body, int status) {
  // HTTP/1.1 keeps a connection open unless told otherwise, so leaving out the Connection header
  // is enough; Content-Length tells the client where the body ends.
  return {.bytes = fmt::format("HTTP/1.1 {} -\r\nContent-Length: {}\r\n\r\n{}", status, body.size(), body),
          .hang_up = false};
}

HttpServer::HttpServer() : listener_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t size = sizeof address;
  auto* any_address = reinterpret_cast<sockaddr*>(&address);
  // The port is still 0 here, so the system picks a free one, which getsockname() then writes into
  // `address`.
  if (bind(listener_, any_address, size) || listen(listener_, SOMAXCONN) ||
      getsockname(listener_, any_address, &size)) {
    throw Error("no port can be opened on loopback");
  }
  port_ = ntohs(address.sin_port);
  answer(Reply::text(""));
  thread_ = std::thread(&HttpServer::serve, this);
}

HttpServer::~HttpServer() {
  shutdown(listener_, SHUT_RDWR);  // Ends the wait in accept().
  // Joined before the close, as serve() still uses the descriptor until it ends.
  thread_.join();
  close(listener_);
}

std::string HttpServer::url(std::string_view path) const {
  return fmt::format("http://127.0.0.1:{}/{}", port_, path);
}

void HttpServer::answer(Handler handler) {
  const std::lock_guard lock(mutex_);
  handler_ = std::move(handler);
}

void HttpServer::answer(Reply reply) {
  answer([reply = std::move(reply)](const Request&) { return reply; });
}

std::vector<HttpServer::Request> HttpServer::requests() const {
  const std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<HttpServer::Request> HttpServer::take_requests() {
  const std::lock_guard lock(mutex_);
  return std::exchange(requests_, {});
}

HttpServer::Reply HttpServer::reply_to(const Request& request) {
  // Held while the handler runs: a handler that calls requests() or answer() would wait for
  // itself, and other threads wait until it returns.
  const std::lock_guard lock(mutex_);
  requests_.push_back(request);
  return handler_(request);
}

int HttpServer::connections() const {
  const std::lock_guard lock(mutex_);
  return connections_;
}

// One request at a time, from whichever connection has sent one whole: a client may keep its connection open
// for the next, or leave it silent, while others connect.
void HttpServer::serve() {
  struct Connection {
    int socket;
    std::string bytes;  // Of a request not yet whole.
  };
  std::vector<Connection> open;
  while (true) {
    std::vector<pollfd> watched{{.fd = listener_, .events = POLLIN}};
    for (const Connection& connection : open) watched.push_back({.fd = connection.socket, .events = POLLIN});
    if (poll(watched.data(), watched.size(), -1) < 0) continue;
    std::vector<int> closed;
    for (std::size_t i = 1; i < watched.size(); ++i) {
      if (!watched[i].revents) continue;
      // watched[0] is the listener, so each connection stands one place earlier in `open`;
      // removals wait until after this loop to keep that match.
      Connection& connection = open[i - 1];
      char chunk[4096];
      const long count = recv(connection.socket, chunk, sizeof chunk, 0);
      if (count <= 0) {
        closed.push_back(connection.socket);
        continue;
      }
      const auto request = parse_request(connection.bytes.append(chunk, count));
      if (!request) continue;
      connection.bytes.clear();
      const Reply reply = reply_to(*request);
      // A client that has gone must not end the process with SIGPIPE. An empty reply sends
      // nothing, and hang_up alone decides what the client sees.
      send(connection.socket, reply.bytes.data(), reply.bytes.size(), MSG_NOSIGNAL);
      if (reply.hang_up) closed.push_back(connection.socket);
    }
    // Done before the accept below, which may get the number of a socket just closed.
    for (const int socket : closed) {
      close(socket);
      std::erase_if(open, [&](const Connection& connection) { return connection.socket == socket; });
    }
    if (watched[0].revents) {
      const int accepted = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (accepted < 0) break;  // The listener was shut down.
      open.push_back({accepted});
      const std::lock_guard lock(mutex_);
      ++connections_;
    }
  }
  for (const Connection& connection : open) close(connection.socket);
}

}  // namespace rilobix
