#include "engine/net/http.h"

#include <fmt/core.h>

#include "engine/base/clock.h"
#include "engine/net/net_limits.h"
#include "engine/net/transfer.h"

namespace rilobix::http {
namespace {

using namespace std::chrono_literals;

constexpr long kMostRedirections = 5;
// How long a virtual clock stands still for a reply.
constexpr auto kPromptAnswer = 2s;

Outcome outcome_of(CURLcode code, int status) {
  if (code == CURLE_OK) return status < 400 ? Outcome::kSuccess : Outcome::kProtocolError;
  if (code == CURLE_TOO_MANY_REDIRECTS) return Outcome::kProtocolError;
  const bool unreadable =
      code == CURLE_WEIRD_SERVER_REPLY || code == CURLE_PARTIAL_FILE || code == CURLE_WRITE_ERROR;
  return unreadable ? Outcome::kDataProcessingError : Outcome::kConnectionError;
}

// A transfer set up for one request, and the reply as it comes in.
class Call {
 public:
  explicit Call(const Request& request) : transfer_(request.url, "http,https") {
    transfer_.set(CURLOPT_FOLLOWLOCATION, 1L);
    transfer_.set(CURLOPT_MAXREDIRS, kMostRedirections);
    transfer_.set(CURLOPT_WRITEFUNCTION, &Call::receive);
    transfer_.set(CURLOPT_WRITEDATA, this);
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
    } else {
      response.error = code == CURLE_WRITE_ERROR ? "the reply is too long" : transfer_.reason(code);
    }
    return response;
  }

 private:
  static std::size_t receive(char* bytes, std::size_t, std::size_t count, void* call) {
    std::string& body = static_cast<Call*>(call)->body_;
    if (body.size() + count > service<NetLimits>().reply_bytes) return 0;
    body.append(bytes, count);
    return count;
  }

  Transfer transfer_;
  std::string body_;
};

// A call that moves on when it is polled. Destroying it abandons it.
class Exchange {
 public:
  explicit Exchange(const Request& request) : call_(request) {
    curl_multi_add_handle(runner_.get(), call_.handle());
  }
  ~Exchange() { curl_multi_remove_handle(runner_.get(), call_.handle()); }

  std::optional<Response> poll() { return app_clock().is_virtual() ? step_in_virtual_time() : step(); }

 private:
  // Does what can be done without waiting.
  std::optional<Response> step() {
    int count = 0;
    curl_multi_perform(runner_.get(), &count);
    const CURLMsg* ended = curl_multi_info_read(runner_.get(), &count);
    return ended ? std::optional(call_.finish(ended->data.result)) : std::nullopt;
  }

  // A reply that a stand-in server holds back in virtual time comes in a later frame, so the wait for a
  // prompt one gives way to it, and starts afresh once the hold is over.
  std::optional<Response> step_in_virtual_time() {
    constexpr int kNapMilliseconds = 10;
    std::optional<Response> response = step();
    while (!response && !virtual_wall_time_is_awaited()) {
      if (!prompt_until_) prompt_until_ = std::chrono::steady_clock::now() + kPromptAnswer;
      if (std::chrono::steady_clock::now() >= *prompt_until_) break;
      curl_multi_poll(runner_.get(), nullptr, 0, kNapMilliseconds, nullptr);
      response = step();
    }
    if (virtual_wall_time_is_awaited()) prompt_until_.reset();
    const std::chrono::duration<double> waited(app_clock().wall_time() - start_time_);
    if (!response && waited >= service<NetLimits>().total) return call_.finish(CURLE_OPERATION_TIMEDOUT);
    return response;
  }

  Call call_;
  Owned<CURLM, curl_multi_cleanup> runner_{curl_multi_init()};
  double start_time_ = app_clock().wall_time();  // Requests go on in the background.
  std::optional<std::chrono::steady_clock::time_point> prompt_until_;
};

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

Response send(const Request& request) {
  Call call(request);
  return call.finish(curl_easy_perform(call.handle()));
}

TaskOf<Response> send_async(Request request) {
  Exchange exchange(request);
  while (true) {
    co_await next_frame();
    if (std::optional<Response> response = exchange.poll()) co_return std::move(*response);
  }
}

}  // namespace rilobix::http
