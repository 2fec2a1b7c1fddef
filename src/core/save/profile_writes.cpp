/*
 * Keeps the newest copy asked of each profile and has a worker thread encode and write it. An ask
 * stores the copy and queues a job unless one is waiting; the job records an outcome; collecting
 * the outcomes drops the copies they settle. One mutex guards the state that both threads share,
 * and it is not held during encoding or disk work.
 */
#include "core/save/profile_writes.h"

#include "core/records/user_data.h"
#include "core/save/profile_codec.h"
#include "core/save/save_system.h"
#include "engine/base/files.h"

namespace rilobix::SaveSystem {

std::uint64_t Writes::ask(const std::string& name, std::shared_ptr<const UserData> data) {
  std::uint64_t ask = 0;
  bool waiting = false;
  {
    const std::scoped_lock lock(mutex_);
    Asked& asked = asked_[name];
    waiting = asked.data && !asked.started;  // its job takes the newest copy
    ask = last_asked_[name] = ++asks_;
    asked = {std::move(data), save_file(name), ask, false};
  }
  if (!waiting) thread_.submit([this, name] { write(name); });
  return ask;
}

std::shared_ptr<const UserData> Writes::newest(std::string_view name) {
  const std::scoped_lock lock(mutex_);
  const auto found = asked_.find(name);
  return found == asked_.end() ? nullptr : found->second.data;
}

std::vector<std::string> Writes::names() {
  const std::scoped_lock lock(mutex_);
  std::vector<std::string> names;
  for (const auto& [name, asked] : asked_) names.push_back(name);
  return names;
}

std::uint64_t Writes::last_asked(std::string_view name) {
  const std::scoped_lock lock(mutex_);
  const auto found = last_asked_.find(name);
  return found == last_asked_.end() ? 0 : found->second;
}

std::vector<Written> Writes::take_written() {
  const std::scoped_lock lock(mutex_);
  std::vector<Written> done = std::exchange(written_, {});
  for (const Written& write : done) {
    // If ask 2 came while ask 1 was being written, the numbers differ and the newer copy stays.
    if (const auto found = asked_.find(write.name); found != asked_.end() && found->second.ask == write.ask)
      asked_.erase(found);
  }
  return done;
}

void Writes::write(const std::string& name) {
  std::shared_ptr<const UserData> data;
  Written done{name};
  std::filesystem::path file;
  {
    const std::scoped_lock lock(mutex_);
    const auto found = asked_.find(name);
    if (found == asked_.end()) return;
    // From here on a newer ask queues a job of its own, since this one no longer sees it.
    found->second.started = true;
    data = found->second.data;
    file = found->second.file;
    done.ask = found->second.ask;
  }
  try {
    // The bytes stay filled only when the write throws; a failed encoding leaves them empty and
    // reports just the failure.
    done.bytes = encode_profile(*data);
    files::write(file, done.bytes);
    done.bytes.clear();
  } catch (const std::exception& failure) {
    done.failure = failure.what();
  }
  const std::scoped_lock lock(mutex_);
  written_.push_back(std::move(done));
}

}  // namespace rilobix::SaveSystem
