#pragma once

#include <memory>
#include <string>

#include "engine/device/device.h"

namespace rilobix {

// Answers the course's Android calls with what a Linux desktop has. A service costs nothing until it is used.
class DesktopDevice final : public Device {
 public:
  DesktopDevice();
  ~DesktopDevice() override;

  std::string unique_identifier() override;
  void show_toast(const std::string& message) override;
  Media& media() override { return *media_; }
  // A desktop program needs none.
  bool has_permission(const std::string&) override { return true; }

 private:
  PermissionAnswer decide_permission(const std::string&) override { return PermissionAnswer::allowed; }

  std::unique_ptr<Media> media_;
};

}  // namespace rilobix
