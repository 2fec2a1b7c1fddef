#pragma once

#include <string>

namespace rilobix {

// Shows the message for a moment over everything, after those that are still waiting, whatever scene loads.
void queue_toast(std::string message);

}  // namespace rilobix
