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

namespace rilobix::server {
namespace {

std::string base_address() {
  const std::string address = setting("RILOBIX_SERVER_URL");
  return address.empty() || address.ends_with('/') ? address : address + "/";
}

}  // namespace

bool succeeded(const requestResult& result) {
  if (!result.status) log::warning("{}", result.message);
  return result.status;
}

Reply::Reply(std::string_view body) {
  for (const std::string& piece : text::split(body, ";")) {
    if (std::string token = text::lower(text::trim(piece)); !token.empty())
      tokens_.push_back(std::move(token));
  }
}

bool Reply::has(std::string_view token) const { return std::ranges::find(tokens_, token) != tokens_.end(); }

bool Reply::has_status_code() const {
  return std::ranges::any_of(tokens_, [](const std::string& token) {
    return token.size() == 2 && std::ranges::all_of(token, [](unsigned char c) { return std::isdigit(c); });
  });
}

std::optional<std::string> Reply::failure(const http::Fields& messages_by_code) const {
  for (const std::string& token : tokens_) {
    for (const auto& [code, message] : messages_by_code) {
      if (token == code) return message;
    }
  }
  return std::nullopt;
}

std::string Reply::identifier(std::string_view prefix) const {
  for (const std::string& token : tokens_) {
    if (token.starts_with(prefix)) return token.substr(prefix.size());
  }
  return "";
}

Reply request(std::string_view script, const http::Fields& parameters) {
  if (base_address().empty()) throw Error("no server is set");
  const http::Response response =
      http::send({.url = fmt::format("{}{}?{}", base_address(), script, http::encode_fields(parameters)),
                  .content_type = "application/json; charset=utf-8"});
  if (!response.ok()) throw Error("{}", response.error);
  log::info("{}", response.body);
  return Reply(response.body);
}

Reply Run::request(std::string_view script, const http::Fields& parameters) {
  if (!over_ && (app_clock().frame_hold() >= kLongestHold || app_clock().wall_time_now() >= ends_at_)) {
    over_ = true;
    throw Error("the uploads have held the app long enough for now");
  }
  if (over_) throw Error("the run is over");
  try {
    return server::request(script, parameters);
  } catch (...) {
    over_ = true;
    throw;
  }
}

TaskOf<bool> Ping() {
  bool online = false;
  if (!base_address().empty()) {
    const std::string page = setting("RILOBIX_PING_URL");
    const http::Request probe{.url = page.empty() ? base_address() : page};
    const http::Response response = co_await http::send_async(probe);
    log::info("webRequest: {}", http::name_of(response.outcome));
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

std::string number(float value) { return fmt::format("{:.7G}", value); }
std::string number(int value) { return std::to_string(value); }

}  // namespace rilobix::server
