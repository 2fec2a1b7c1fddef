#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/worker.h"

namespace rilobix {

struct UserData;

namespace SaveSystem {

// What a write of a profile came to, on the writers' thread.
struct Written {
  std::string name;
  std::uint64_t ask = 0;
  std::string bytes;    // what the disk refused, when it was encoded
  std::string failure;  // empty once it is on disk
};

// The writes of the profiles, on a thread of their own and in the order they were asked, so that neither the
// encoding nor the syncs of a large file hold the frames. A copy asked while an older one of the same profile
// still waits takes its place, so the last asked is always the one written. A copy stays the profile as its
// readers see it until the main thread has taken what its write came to (save_system.cpp). Destroying it
// waits for every write asked.
class Writes {
 public:
  Writes() = default;
  ~Writes() { wait(); }
  Writes(const Writes&) = delete;
  Writes& operator=(const Writes&) = delete;

  // The number of this ask, which grows with every ask of any profile.
  std::uint64_t ask(const std::string& name, std::shared_ptr<const UserData> data);
  // The newest copy asked of that profile that readers do not find on disk yet; null when there is none.
  std::shared_ptr<const UserData> newest(std::string_view name);
  std::vector<std::string> names();
  std::uint64_t last_asked(std::string_view name);
  // Until every write asked so far is done.
  void wait() {
    thread_.submit([] {}).wait();
  }
  // What the writes came to since the last call, in order; a copy that no newer one replaced leaves the
  // readers' view here.
  std::vector<Written> take_written();

 private:
  struct Asked {
    std::shared_ptr<const UserData> data;  // never changed once asked, so both threads read it
    std::filesystem::path file;
    std::uint64_t ask = 0;
    bool started = false;
  };

  void write(const std::string& name);

  std::mutex mutex_;
  std::map<std::string, Asked, std::less<>> asked_;
  std::map<std::string, std::uint64_t, std::less<>> last_asked_;
  std::vector<Written> written_;
  std::uint64_t asks_ = 0;
  Worker thread_;
};

}  // namespace SaveSystem
}  // namespace rilobix
