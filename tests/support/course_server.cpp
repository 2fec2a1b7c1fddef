/*
 * Plays the course's server on top of HttpServer: answer() counts the script requests, fails the
 * one that was chosen, and records and acknowledges the others. It runs on HttpServer's thread
 * while a test calls the other methods from its own, so mutex_ guards the state they share, apart
 * from one atomic flag. A delay is either slept through here or, on a virtual clock, left to
 * VirtualTimeTransport; the methods that report results therefore call catch_up() before they
 * look.
 */
#include "support/course_server.h"

#include <fmt/core.h>

#include <thread>
#include <utility>

#include "engine/base/clock.h"
#include "engine/base/settings.h"
#include "engine/base/text.h"

namespace rilobix {

namespace {

constexpr std::string_view kScripts = "course/Core_db/";

}  // namespace

CourseServer::CourseServer()
    : virtual_time_(std::make_shared<VirtualTimeTransport>(http_.url(), http_.url(kScripts))) {
  http_.answer([this](const HttpServer::Request& request) { return answer(request); });
}

void CourseServer::connect() const {
  override_setting("RILOBIX_SERVER_URL", url());
  const std::scoped_lock lock(mutex_);
  // On the real clock hold_reply() makes the delay, so the app's transport stays as it is.
  if (!on_real_clock_ && reply_seconds_ > 0) http::use_transport(virtual_time_);
}

std::string CourseServer::url() const { return http_.url("course"); }

void CourseServer::fail(int nth, HttpServer::Reply reply, std::function<void()> meanwhile) {
  const std::scoped_lock lock(mutex_);
  requests_until_failure_ = nth;
  failure_ = std::move(reply);
  meanwhile_ = std::move(meanwhile);
}

void CourseServer::answer_after(double seconds) {
  const std::scoped_lock lock(mutex_);
  reply_seconds_ = seconds;
  on_real_clock_ = !app_clock().is_virtual();
  virtual_time_->set_reply_seconds(seconds);
  if (!on_real_clock_) http::use_transport(seconds > 0 ? virtual_time_ : nullptr);
}

void CourseServer::catch_up() const { virtual_time_->catch_up(); }

bool CourseServer::has_failed() const {
  catch_up();
  const std::scoped_lock lock(mutex_);
  // Tells something only after fail(), as the counter also starts at 0.
  return requests_until_failure_ <= 0;
}

std::vector<std::string> CourseServer::take_accepted() {
  catch_up();
  const std::scoped_lock lock(mutex_);
  return std::exchange(accepted_, {});
}

bool CourseServer::wait_for_accepted(std::size_t count) {
  catch_up();
  std::unique_lock lock(mutex_);
  return answered_.wait_for(lock, std::chrono::minutes(1), [&] { return accepted_.size() >= count; });
}

bool CourseServer::wait_for_failure() {
  catch_up();
  std::unique_lock lock(mutex_);
  return answered_.wait_for(lock, std::chrono::minutes(1), [&] { return requests_until_failure_ <= 0; });
}

CourseServer::~CourseServer() = default;

void CourseServer::hold_reply() const {
  double seconds = 0;
  {
    const std::scoped_lock lock(mutex_);
    if (on_real_clock_) seconds = reply_seconds_;
  }
  // Slept without mutex_, or a test's calls would block for the whole delay.
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void CourseServer::keep_connections() { keeps_connections_ = true; }

HttpServer::Reply CourseServer::reply(std::string_view body, int status) const {
  return keeps_connections_ ? HttpServer::Reply::kept_alive(body, status)
                            : HttpServer::Reply::text(body, status);
}

HttpServer::Reply CourseServer::answer(const HttpServer::Request& request) {
  if (!request.path.starts_with(fmt::format("/{}", kScripts))) return reply("no such page", 404);
  hold_reply();
  const std::scoped_lock lock(mutex_);
  // Notified before the change, but the waiters need mutex_ to check their condition, so they see
  // what this request leaves behind.
  answered_.notify_all();
  // After fail(2, ...) the counter goes 2, 1, 0: the second request fails. Later ones take it
  // below 0, so the failure comes once.
  if (--requests_until_failure_ == 0) {
    // Runs with mutex_ held, so it must not call a method that locks it, such as take_accepted().
    if (meanwhile_) std::exchange(meanwhile_, nullptr)();
    return failure_;
  }

  const std::string script = text::split(request.path, "/").back();
  std::vector<std::string> fields;
  for (const auto& [name, value] : request.fields) fields.push_back(name + "=" + value);
  accepted_.push_back(script + "?" + text::join(fields, "&"));
  if (script.starts_with("saveSession")) return reply(fmt::format("00; SID:S{} ;UserID:7\n", ++sessions_));
  if (script == "saveModule.php") return reply(fmt::format("00;mid:m{}", ++modules_));
  if (script == "delete.php") return reply("08");
  return reply(script == "setLessonScore.php" ? "00;userid:7" : "00");
}

}  // namespace rilobix
