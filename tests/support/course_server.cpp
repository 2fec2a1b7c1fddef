#include "support/course_server.h"

#include <fmt/core.h>

#include <thread>
#include <utility>

#include "engine/base/clock.h"
#include "engine/base/settings.h"
#include "engine/base/text.h"

namespace rilobix {

CourseServer::CourseServer() {
  http_.answer([this](const HttpServer::Request& request) { return answer(request); });
}

void CourseServer::connect() const { override_setting("RILOBIX_SERVER_URL", url()); }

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
}

bool CourseServer::has_failed() const {
  const std::scoped_lock lock(mutex_);
  return requests_until_failure_ <= 0;
}

std::vector<std::string> CourseServer::take_accepted() {
  const std::scoped_lock lock(mutex_);
  return std::exchange(accepted_, {});
}

bool CourseServer::wait_for_accepted(std::size_t count) {
  std::unique_lock lock(mutex_);
  return answered_.wait_for(lock, std::chrono::minutes(1), [&] { return accepted_.size() >= count; });
}

bool CourseServer::wait_for_failure() {
  std::unique_lock lock(mutex_);
  return answered_.wait_for(lock, std::chrono::minutes(1), [&] { return requests_until_failure_ <= 0; });
}

CourseServer::~CourseServer() { stop_.request_stop(); }

void CourseServer::hold_reply() const {
  double seconds = 0;
  bool on_real_clock = false;
  {
    const std::scoped_lock lock(mutex_);
    seconds = reply_seconds_;
    on_real_clock = on_real_clock_;
  }
  if (seconds <= 0) return;
  if (on_real_clock) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  } else {
    wait_for_virtual_wall_seconds(seconds, stop_.get_token());
  }
}

HttpServer::Reply CourseServer::answer(const HttpServer::Request& request) {
  if (!request.path.starts_with("/course/Core_db/")) return HttpServer::Reply::text("no such page", 404);
  hold_reply();
  const std::scoped_lock lock(mutex_);
  answered_.notify_all();
  if (--requests_until_failure_ == 0) {
    if (meanwhile_) std::exchange(meanwhile_, nullptr)();
    return failure_;
  }

  const std::string script = text::split(request.path, "/").back();
  std::vector<std::string> fields;
  for (const auto& [name, value] : request.fields) fields.push_back(name + "=" + value);
  accepted_.push_back(script + "?" + text::join(fields, "&"));
  if (script.starts_with("saveSession"))
    return HttpServer::Reply::text(fmt::format("00; SID:S{} ;UserID:7\n", ++sessions_));
  if (script == "saveModule.php") return HttpServer::Reply::text(fmt::format("00;mid:m{}", ++modules_));
  if (script == "delete.php") return HttpServer::Reply::text("08");
  return HttpServer::Reply::text(script == "setLessonScore.php" ? "00;userid:7" : "00");
}

}  // namespace rilobix
