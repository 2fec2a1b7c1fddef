#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rilobix {

// Runs a program of the PATH, without a shell, and gives its standard output once it has ended. Throws when
// it cannot start or fails. `variables`, each "NAME=value", come before the app's own environment. Safe from
// any thread.
std::string run_program(std::vector<std::string> command, std::string_view input,
                        std::vector<std::string> variables = {});

}  // namespace rilobix
