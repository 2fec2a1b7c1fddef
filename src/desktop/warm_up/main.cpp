// The process that the app starts to compile every program ahead into the driver's cache: see ShaderWarmUp.
// Its one argument is the app's process id.

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "desktop/shader_warm_up.h"

int main(int argc, char** argv) {
  // It ends with the app, even with one that is killed; and an app that ended before that could be asked
  // has left it to another parent, which wants none of its work.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (argc != 2 || std::to_string(getppid()) != argv[1]) return EXIT_FAILURE;
  return rilobix::warm_up_in_this_process(STDOUT_FILENO) ? EXIT_SUCCESS : EXIT_FAILURE;
}
