/*
 * The handlers only set one process-wide atomic flag, which take() reads and clears in a single
 * step, so signals that come between two calls count once. Destruction restores the previous
 * handlers.
 */
#include "desktop/quit_signals.h"

#include <atomic>

namespace rilobix {
namespace {

std::atomic<bool> signalled;

}  // namespace

QuitSignals::QuitSignals() {
  signalled = false;
  struct sigaction action = {};
  action.sa_handler = [](int) { signalled = true; };
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, &previous_interrupt_);
  sigaction(SIGTERM, &action, &previous_terminate_);
}

QuitSignals::~QuitSignals() {
  sigaction(SIGINT, &previous_interrupt_, nullptr);
  sigaction(SIGTERM, &previous_terminate_, nullptr);
}

bool QuitSignals::take() { return signalled.exchange(false); }

}  // namespace rilobix
