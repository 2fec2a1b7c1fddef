/*
 * Runs queued jobs one after another on the worker's own thread. The mutex guards just the queue.
 */
#include "engine/base/worker.h"

namespace rilobix {

void Worker::queue(std::function<void()> job) {
  const std::lock_guard lock(mutex_);
  jobs_.push_back(std::move(job));
  wake_.notify_one();
}

void Worker::run(const std::stop_token& stop) {
  std::unique_lock lock(mutex_);
  while (wake_.wait(lock, stop, [this] { return !jobs_.empty(); }) && !stop.stop_requested()) {
    const std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    // Unlocked while the job runs, so that others, and the job itself, can queue more without
    // waiting for it.
    lock.unlock();
    job();
    lock.lock();
  }
}

}  // namespace rilobix
