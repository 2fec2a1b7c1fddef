/*
 * Puts a script's name and fields into an address, awaits the response and cuts its text into the
 * tokens that `Reply` answers from. `Run` guards this with a state that its copies share and that,
 * once over, stays over. Transport failures travel as exceptions, while a refusal by the server is
 * an ordinary return value. The helpers at the end give dates, device ids and numbers as text.
 */
#include "progress/upload/server.h"

#include <algorithm>
#include <cctype>

#include "core/records/session_records.h"
#include "engine/base/clock.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "engine/base/text.h"
#include "engine/device/device.h"
#include "progress/progress_state.h"
#include "progress/upload/profile_turn.h"

namespace rilobix::server {
namespace {

// Empty when no server is set, which callers test before use; otherwise it ends with a slash, so
// that a script's path can follow directly.
std::string base_address() {
  const std::string address = setting("RILOBIX_SERVER_URL");
  return address.empty() || address.ends_with('/') ? address : address + "/";
}

}  // namespace

namespace {

// What only a web page holds: a portal's or a proxy's page in the server's place. The markup of a PHP notice
// in front of the tokens is none of these.
constexpr std::string_view kDocumentTags[] = {"<html", "<head",     "<body",  "<title",
                                              "<meta", "<!doctype", "<script"};

}  // namespace

// The body " 01 ; SID:Ab7 ;" gives the tokens "01" and "sid:ab7": empty pieces are dropped, and
// identifiers lose their capitals.
Reply::Reply(std::string_view body) {
  is_page_ = std::ranges::any_of(
      kDocumentTags, [&](std::string_view tag) { return text::contains_ignoring_case(body, tag); });
  for (const std::string& piece : text::split(body, ";")) {
    if (std::string token = text::lower(text::trim(piece)); !token.empty())
      tokens_.push_back(std::move(token));
  }
}

bool Reply::has(std::string_view token) const { return std::ranges::find(tokens_, token) != tokens_.end(); }

// The order of the reply decides, not that of the messages: "03;01" gives the message of "03".
std::optional<std::string> Reply::refusal(const http::Fields& messages_by_code) const {
  if (is_page_) return "the reply is a page: it is not the server's";
  for (const std::string& token : tokens_) {
    for (const auto& [code, message] : messages_by_code) {
      if (token == code) return message;
    }
  }
  return std::nullopt;
}

// The prefix must be in small letters. A token that is the prefix alone gives the same empty
// result as no token.
std::string Reply::identifier(std::string_view prefix) const {
  for (const std::string& token : tokens_) {
    if (token.starts_with(prefix)) return token.substr(prefix.size());
  }
  return "";
}

TaskOf<Reply> request(std::string script, http::Fields parameters) {
  if (base_address().empty()) throw Error("no server is set");
  const http::Request call{
      .url = fmt::format("{}{}?{}", base_address(), script, http::encode_fields(parameters)),
      .content_type = "application/json; charset=utf-8"};
  const http::Response response = co_await http::send_async(call);
  // Thrown before the body is looked at, so a failed exchange is never taken for an empty reply,
  // which could count as success.
  if (!response.ok()) throw Error("{}", response.error);
  log::info("{}", response.body);
  co_return Reply(response.body);
}

Run::Run(std::string profile, std::shared_ptr<const double> ends_at)
    : state_(std::make_shared<State>(State{.profile = std::move(profile), .ends_at = std::move(ends_at)})) {}

// Keeps what it saw: the run stays over even after the profile's last turn has gone and its name
// is no longer closed. It does not look at the end time, which `request` tests.
bool Run::over() const {
  if (!state_->over && ProfileTurn::is_closed(state_->profile)) state_->over = true;
  return state_->over;
}

TaskOf<Reply> Run::request(std::string script, http::Fields parameters) const {
  // The coroutine's own share, so that the state outlives the wait even if this `Run` does not.
  const std::shared_ptr<State> state = state_;
  if (!state->over && state->ends_at && app_clock().wall_time() >= *state->ends_at) {
    state->over = true;
    throw Error("the wait before the quit is over");
  }
  if (over()) throw Error("the run is over");
  try {
    // Awaited inside the `try`, so that a failure during the wait reaches the handler and ends the
    // run for its other copies.
    co_return co_await server::request(std::move(script), std::move(parameters));
  } catch (...) {
    state->over = true;
    throw;
  }
}

OnItsWay::OnItsWay() { ++progress_state().uploads.requests_on_their_way; }
OnItsWay::~OnItsWay() {
  // The state may be gone when a waiting coroutine is destroyed late, and then there is no count
  // to lower.
  if (ProgressState* state = Installed<ProgressState>::existing()) --state->uploads.requests_on_their_way;
}
int OnItsWay::count() { return progress_state().uploads.requests_on_their_way; }

TaskOf<bool> Ping() {
  bool online = false;
  if (!base_address().empty()) {
    const std::string page = setting("RILOBIX_PING_URL");
    const http::Request probe{.url = page.empty() ? base_address() : page};
    const http::Response response = co_await http::send_async(probe);
    log::info("webRequest: {}", http::name_of(response.outcome));
    // Any other outcome counts as online, even an error status, since something answered.
    online = response.outcome != http::Outcome::kConnectionError;
  }
  if (!online) log::info("no internet connection found ");
  co_return online;
}

std::string getDatetimeStringInMysqlFormat(std::string_view stored_date) {
  const auto date = DateTime::parse(stored_date, kRecordDatePattern);
  if (!date) throw Error("the stored date \"{}\" cannot be read", stored_date);
  return date->format("yyyy-MM-dd HH:mm:ss");
}

std::string GetDeviceID() {
  const std::string id = device().unique_identifier();
  return id.empty() || text::trim(id) == "n/a" ? "n/a" : id;
}

// Seven significant digits without trailing zeros: 12.5 gives "12.5", and 12345678 gives
// "1.234568E+07".
std::string number(float value) { return fmt::format("{:.7G}", value); }
std::string number(int value) { return std::to_string(value); }

}  // namespace rilobix::server
