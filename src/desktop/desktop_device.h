#pragma once

#include <string>

#include "engine/device/device.h"

namespace rilobix {

// Answers the course's Android calls with what a Linux desktop has. A service costs nothing until it is used.
class DesktopDevice final : public Device {
 public:
  DesktopDevice();

  std::string unique_identifier() override;
  void show_toast(const std::string& message) override;
  // A desktop program needs none.
  bool has_permission(const std::string&) override { return true; }

 private:
  PermissionAnswer decide_permission(const std::string&) override { return PermissionAnswer::allowed; }
};

}  // namespace rilobix
