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
  const bool unreadable = code == CURLE_WEIRD_SERVER_REPLY || code == CURLE_PARTIAL_FILE || code == CURLE_WRITE_ERROR;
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
    if (!request.content_type.empty()) transfer_.set_list(CURLOPT_HTTPHEADER, {"Content-Type: " + request.content_type});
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

}  // namespace

std::string percent_encode(std::string_view text) {
  if (text.empty()) return {};  // A length of 0 would mean "up to the terminator".
  return Owned<char, curl_free>(curl_easy_escape(nullptr, text.data(), text.size())).get();
}

std::string encode_fields(const Fields& fields) {
  std::string encoded;
  for (const auto& [name, value] : fields) {
    encoded += fmt::format("{}{}={}", encoded.empty() ? "" : "&", percent_encode(name), percent_encode(value));
  }
  return encoded;
}

std::string_view name_of(Outcome outcome) {
  constexpr std::string_view kNames[] = {"Success", "ConnectionError", "ProtocolError", "DataProcessingError"};
  return kNames[static_cast<int>(outcome)];
}

Response send(const Request& request) {
  Call call(request);
  return call.finish(curl_easy_perform(call.handle()));
}

struct Exchange::State {
  explicit State(const Request& request) : call(request) { curl_multi_add_handle(runner.get(), call.handle()); }
  ~State() { curl_multi_remove_handle(runner.get(), call.handle()); }

  // Does what can be done without waiting.
  void step() {
    int count = 0;
    curl_multi_perform(runner.get(), &count);
    if (const CURLMsg* ended = curl_multi_info_read(runner.get(), &count)) response = call.finish(ended->data.result);
  }

  void step_in_virtual_time() {
    constexpr int kNapMilliseconds = 10;
    for (step(); !response && std::chrono::steady_clock::now() < prompt_until; step()) {
      curl_multi_poll(runner.get(), nullptr, 0, kNapMilliseconds, nullptr);
    }
    const std::chrono::duration<double> waited(app_clock().real_time() - start_time);
    if (!response && waited >= service<NetLimits>().total) response = call.finish(CURLE_OPERATION_TIMEDOUT);
  }

  Call call;
  Owned<CURLM, curl_multi_cleanup> runner{curl_multi_init()};
  std::uint64_t start_frame = app_clock().frame();
  double start_time = app_clock().real_time();
  std::chrono::steady_clock::time_point prompt_until = std::chrono::steady_clock::now() + kPromptAnswer;
  std::optional<Response> response;
};

Exchange::Exchange(const Request& request) : state_(std::make_unique<State>(request)) {}

Exchange::~Exchange() = default;

bool Exchange::poll() {
  if (!state_->response && app_clock().frame() != state_->start_frame) {
    app_clock().is_virtual() ? state_->step_in_virtual_time() : state_->step();
  }
  return state_->response.has_value();
}

const Response& Exchange::response() const { return state_->response.value(); }

}  // namespace rilobix::http
