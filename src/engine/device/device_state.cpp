/*
 * Fetches from Installed the state that holds the device.
 */
#include "engine/device/device_state.h"

namespace rilobix {

DeviceState& device_state() { return Installed<DeviceState>::current(); }

}  // namespace rilobix
