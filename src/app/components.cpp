#include "app/components.h"

namespace rilobix {

void register_components([[maybe_unused]] Registry& registry) {}

}  // namespace rilobix
