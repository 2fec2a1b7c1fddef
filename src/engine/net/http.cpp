#include "engine/net/http.h"

#include <fmt/core.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/base/clock.h"
#include "engine/base/error.h"
#include "engine/base/prompt_waits.h"
#include "engine/net/net_limits.h"
#include "engine/net/transfer.h"
#include "engine/net/transport.h"

namespace rilobix::http {
namespace {

using namespace std::chrono_literals;

constexpr long kMostRedirections = 5;
// Fewer than the idle time after which a common server closes a kept connection (5 s).
constexpr long kLongestIdleSeconds = 2;
// How long a virtual clock stands still for a reply.
constexpr auto kPromptAnswer = 2s;

Outcome outcome_of(CURLcode code, int status) {
  if (code == CURLE_OK) return status < 400 ? Outcome::kSuccess : Outcome::kProtocolError;
  if (code == CURLE_TOO_MANY_REDIRECTS) return Outcome::kProtocolError;
  const bool unreadable =
      code == CURLE_WEIRD_SERVER_REPLY || code == CURLE_PARTIAL_FILE || code == CURLE_WRITE_ERROR;
  return unreadable ? Outcome::kDataProcessingError : Outcome::kConnectionError;
}

// A transfer set up for one request, and the reply as it comes in. It is made on the caller's thread, which
// reads the settings and the limits, and then goes on the request thread alone.
class Call {
 public:
  explicit Call(const Request& request)
      : transfer_(request.url, "http,https"), reply_bytes_(service<NetLimits>().reply_bytes) {
    transfer_.set(CURLOPT_FOLLOWLOCATION, 1L);
    transfer_.set(CURLOPT_MAXREDIRS, kMostRedirections);
    transfer_.set(CURLOPT_WRITEFUNCTION, &Call::receive);
    transfer_.set(CURLOPT_WRITEDATA, this);
    // A connection left idle for longer is not used again: a server that closes its idle connections does so
    // after a few seconds, and a request sent into one that it is closing would fail.
    transfer_.set(CURLOPT_MAXAGE_CONN, kLongestIdleSeconds);
    transfer_.set(CURLOPT_PREREQFUNCTION, &Call::before_sending);
    transfer_.set(CURLOPT_PREREQDATA, this);
    if (!request.content_type.empty())
      transfer_.set_list(CURLOPT_HTTPHEADER, {"Content-Type: " + request.content_type});
    if (request.form) transfer_.set(CURLOPT_COPYPOSTFIELDS, encode_fields(*request.form).c_str());
  }

  CURL* handle() const { return transfer_.handle(); }

  Response finish(CURLcode code) {
    long status = 0;
    long bytes_sent = 0;
    curl_easy_getinfo(handle(), CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(handle(), CURLINFO_REQUEST_SIZE, &bytes_sent);
    // The library takes a reply without a status line for an older protocol.
    if (code == CURLE_UNSUPPORTED_PROTOCOL && bytes_sent > 0) code = CURLE_WEIRD_SERVER_REPLY;

    Response response{outcome_of(code, status), static_cast<int>(status)};
    if (code == CURLE_OK) {
      response.body = std::move(body_);
      if (!response.ok()) response.error = fmt::format("the server answered with status {}", status);
    } else if (sent_again_) {
      response.error = "the connection was lost under the request, which is not sent twice";
    } else {
      response.error = code == CURLE_WRITE_ERROR ? "the reply is too long" : transfer_.reason(code);
    }
    return response;
  }

 private:
  // A request goes on the wire once. The library sends it again on a new connection when a kept one closes
  // without a byte of reply, but the server may have acted on it first (a script that adds a row and then
  // dies), and a record would reach it twice. A redirection is a request of its own.
  static int before_sending(void* call, char*, char*, int, int) {
    auto* self = static_cast<Call*>(call);
    long redirections = 0;
    curl_easy_getinfo(self->handle(), CURLINFO_REDIRECT_COUNT, &redirections);
    if (redirections < self->requests_sent_) {
      self->sent_again_ = true;
      return CURL_PREREQFUNC_ABORT;
    }
    self->requests_sent_ = redirections + 1;
    return CURL_PREREQFUNC_OK;
  }

  static std::size_t receive(char* bytes, std::size_t, std::size_t count, void* call) {
    auto* self = static_cast<Call*>(call);
    if (self->body_.size() + count > self->reply_bytes_) return 0;
    self->body_.append(bytes, count);
    return count;
  }

  Transfer transfer_;
  std::size_t reply_bytes_;
  std::string body_;
  long requests_sent_ = 0;
  bool sent_again_ = false;
};

// A call on the request thread, and its response once it has come.
struct Flight {
  explicit Flight(const Request& request) : call(request) {}

  Call call;
  std::mutex mutex;
  std::condition_variable landed;
  std::optional<Response> response;
};

// What the callers and the request thread share. The flights are let go of on the request thread, so that no
// transfer is cleaned up while the thread runs the others.
struct Runway {
  template <class Change>
  void post(Change change) {
    {
      const std::scoped_lock lock(mutex);
      change();
    }
    curl_multi_wakeup(multi.get());
  }

  Owned<CURLM, curl_multi_cleanup> multi{curl_multi_init()};
  std::mutex mutex;
  std::vector<std::shared_ptr<Flight>> arriving;
  std::vector<std::shared_ptr<Flight>> let_go;
  bool stopping = false;
};

class NetworkExchange final : public Exchange {
 public:
  NetworkExchange(std::shared_ptr<Runway> runway, std::shared_ptr<Flight> flight)
      : runway_(std::move(runway)), flight_(std::move(flight)) {}
  ~NetworkExchange() override {
    runway_->post([&] { runway_->let_go.push_back(std::move(flight_)); });
  }
  NetworkExchange(const NetworkExchange&) = delete;
  NetworkExchange& operator=(const NetworkExchange&) = delete;

  std::optional<Response> take(std::chrono::milliseconds patience) override {
    std::unique_lock lock(flight_->mutex);
    if (patience > std::chrono::milliseconds(0))
      flight_->landed.wait_for(lock, patience, [&] { return flight_->response.has_value(); });
    return std::exchange(flight_->response, std::nullopt);
  }

 private:
  std::shared_ptr<Runway> runway_;
  std::shared_ptr<Flight> flight_;
};

// One thread carries every request, so that the main thread does no work of the network, and its transfers
// share the connections that servers leave open: a backlog of requests to one server connects once.
class Network final : public Transport {
 public:
  Network() {
    if (!runway_->multi) throw Error("the network library does not start");
    thread_ = std::thread(&Network::carry, runway_);
  }
  ~Network() override {
    runway_->post([&] { runway_->stopping = true; });
    thread_.join();
  }
  Network(const Network&) = delete;
  Network& operator=(const Network&) = delete;

  std::unique_ptr<Exchange> start(const Request& request) override {
    auto flight = std::make_shared<Flight>(request);
    runway_->post([&] { runway_->arriving.push_back(flight); });
    return std::make_unique<NetworkExchange>(runway_, std::move(flight));
  }

 private:
  // The request thread.
  static void carry(const std::shared_ptr<Runway>& runway) {
    constexpr int kIdleMilliseconds = 1000;
    CURLM* const multi = runway->multi.get();
    std::map<CURL*, std::shared_ptr<Flight>> flying;
    while (true) {
      std::vector<std::shared_ptr<Flight>> arriving;
      std::vector<std::shared_ptr<Flight>> let_go;
      {
        const std::scoped_lock lock(runway->mutex);
        if (runway->stopping) break;
        arriving.swap(runway->arriving);
        let_go.swap(runway->let_go);
      }
      for (std::shared_ptr<Flight>& flight : arriving) {
        curl_multi_add_handle(multi, flight->call.handle());
        flying.emplace(flight->call.handle(), std::move(flight));
      }
      for (const std::shared_ptr<Flight>& flight : let_go) {
        if (flying.erase(flight->call.handle())) curl_multi_remove_handle(multi, flight->call.handle());
      }
      int count = 0;
      curl_multi_perform(multi, &count);
      while (const CURLMsg* ended = curl_multi_info_read(multi, &count)) {
        const auto flight = flying.extract(ended->easy_handle);
        if (ended->msg != CURLMSG_DONE || flight.empty()) continue;
        const CURLcode code = ended->data.result;
        curl_multi_remove_handle(multi, flight.key());
        Flight& landing = *flight.mapped();
        {
          const std::scoped_lock lock(landing.mutex);
          landing.response = landing.call.finish(code);
        }
        landing.landed.notify_all();
      }
      curl_multi_poll(multi, nullptr, 0, kIdleMilliseconds, nullptr);
    }
    for (const auto& [handle, flight] : flying) curl_multi_remove_handle(multi, handle);
  }

  std::shared_ptr<Runway> runway_ = std::make_shared<Runway>();
  std::thread thread_;
};

struct Transports {
  std::unique_ptr<Network> network;
  std::shared_ptr<Transport> stand_in;
};

Response timed_out() {
  return {.outcome = Outcome::kConnectionError, .error = curl_easy_strerror(CURLE_OPERATION_TIMEDOUT)};
}

}  // namespace

std::string percent_encode(std::string_view text) {
  if (text.empty()) return {};  // A length of 0 would mean "up to the terminator".
  return Owned<char, curl_free>(curl_easy_escape(nullptr, text.data(), text.size())).get();
}

std::string encode_fields(const Fields& fields) {
  std::string encoded;
  for (const auto& [name, value] : fields) {
    encoded +=
        fmt::format("{}{}={}", encoded.empty() ? "" : "&", percent_encode(name), percent_encode(value));
  }
  return encoded;
}

std::string_view name_of(Outcome outcome) {
  constexpr std::string_view kNames[] = {"Success", "ConnectionError", "ProtocolError",
                                         "DataProcessingError"};
  return kNames[static_cast<int>(outcome)];
}

Transport& network() {
  Transports& transports = service<Transports>();
  if (!transports.network) transports.network = std::make_unique<Network>();
  return *transports.network;
}

Transport& transport() {
  Transports& transports = service<Transports>();
  return transports.stand_in ? *transports.stand_in : network();
}

void use_transport(std::shared_ptr<Transport> stand_in) {
  service<Transports>().stand_in = std::move(stand_in);
}

Response send(const Request& request) {
  // The network ends every transfer within the limits; a stand-in that answers on the app's clock cannot
  // answer a request that holds the clock still.
  return transport().start(request)->take(std::chrono::hours(1)).value_or(timed_out());
}

TaskOf<Response> send_async(Request request) {
  const std::unique_ptr<Exchange> exchange = transport().start(request);
  const double started = app_clock().wall_time();  // Requests go on in the background.
  // A virtual clock stands still between frames, so a prompt reply takes none of its time. On the real one,
  // the reply of a server close by may come within what the frame has left of its share of prompt waits.
  auto patience = app_clock().is_virtual() ? kPromptAnswer : 0ms;
  if (!app_clock().is_virtual()) {
    std::optional<Response> prompt;
    prompt_waits::wait([&](std::chrono::microseconds share) {
      prompt = exchange->take(std::chrono::duration_cast<std::chrono::milliseconds>(share));
      return prompt.has_value();
    });
    if (prompt) co_return std::move(*prompt);
  }
  while (true) {
    co_await next_frame();
    if (std::optional<Response> response = exchange->take(std::exchange(patience, 0ms)))
      co_return std::move(*response);
    const std::chrono::duration<double> waited(app_clock().wall_time() - started);
    if (waited >= service<NetLimits>().total) co_return timed_out();
  }
}

}  // namespace rilobix::http
