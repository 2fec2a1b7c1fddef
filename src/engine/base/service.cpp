/*
 * Keeps a stack of teardown functions and runs it from the top.
 */
#include "engine/base/service.h"

#include <vector>

namespace rilobix {
namespace {

std::vector<void (*)()>& destroyers() {
  static auto* list = new std::vector<void (*)()>();
  return *list;
}

}  // namespace

void detail::at_teardown(void (*destroy)()) { destroyers().push_back(destroy); }

void destroy_services() {
  while (!destroyers().empty()) {
    const auto destroy = destroyers().back();
    // Removed before the call, so a service first made by a destructor is pushed on top and
    // destroyed next.
    destroyers().pop_back();
    destroy();
  }
}

}  // namespace rilobix
