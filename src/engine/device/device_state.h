#pragma once

#include <memory>
#include <string_view>

#include "engine/base/state.h"
#include "engine/device/device.h"

namespace rilobix {

// What the engine keeps of the device for one run of the app.
struct DeviceState {
  static constexpr std::string_view kSubsystem = "device";

  // The host's, once it has installed it.
  std::unique_ptr<Device> device;
};

DeviceState& device_state();

}  // namespace rilobix
