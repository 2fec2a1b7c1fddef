#pragma once

#include <csignal>

namespace rilobix {

// While it lives, SIGINT and SIGTERM do not end the process but are noted, to become quit requests.
class QuitSignals {
 public:
  QuitSignals();
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  // Whether one has come since the last call.
  bool take();

 private:
  struct sigaction previous_interrupt_;
  struct sigaction previous_terminate_;
};

}  // namespace rilobix
