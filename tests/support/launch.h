#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace rilobix {

// The real program beside this one, without a display or a sound card unless `variables` name
// SDL_VIDEODRIVER or SDL_AUDIODRIVER, for as long as this object lives.
class Launch {
 public:
  // `arguments` follow the program's name. Each of `variables` is "NAME=value", which replaces that variable
  // of this process's environment, or "NAME", which leaves it out. `program` lies beside this process's own.
  explicit Launch(const std::vector<std::string>& arguments, const std::vector<std::string>& variables = {},
                  std::string_view program = "rilobix");
  ~Launch();
  Launch(const Launch&) = delete;
  Launch& operator=(const Launch&) = delete;

  // What the app logged until then. Throws when the app ends first. The destructor ends it with SIGKILL.
  std::string wait_for_first_frame() const;
  // Until the log has a line that holds `text`. Throws when the app ends first, or has not logged it within
  // that time.
  void wait_for(std::string_view text, int longest_seconds = 60) const;
  // All that the app has logged so far, and to its end once it has quit.
  const std::string& log() const { return log_text_; }
  double peak_resident_megabytes() const;
  pid_t process() const { return process_; }
  struct Ending {
    int status = -1;  // the exit status, or -1 when a signal ended the app
    std::string log;  // what it wrote to standard error since the last wait
  };
  // Waits for the app to end by itself, and throws when it has not ended within that time.
  Ending wait_for_end(int longest_seconds = 30);
  // Asks the app to quit as SIGTERM does, and waits for its end. False when it failed, or had ended already;
  // throws when it has not ended within that time.
  bool quit(int longest_seconds = 60);

 private:
  pid_t process_ = 0;  // 0 once it has ended
  int log_ = -1;
  mutable std::string log_text_;
};

}  // namespace rilobix
