#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/device/device.h"
#include "support/scripted_media.h"

namespace rilobix {

// A device that notes what it is asked and answers what the test tells it to. A Java member that was not
// defined does nothing and gives null.
class ScriptedDevice final : public Device {
 public:
  ScriptedDevice();

  std::string identifier = "test-device";
  // A request for any other permission is allowed. None is held before that.
  std::map<std::string, PermissionAnswer> refusals;
  std::set<std::string> held_permissions;

  std::vector<std::string> calls;  // as JavaCall::text() writes them
  std::vector<std::string> toasts;

  // Whether the speech prompt or a recogniser waits for the learner.
  bool is_listening() const { return listener_.has_value(); }
  // These end the listening with a reply at the next frame, and throw when nothing listens.
  void hear(std::string alternatives);
  void fail_to_hear(std::string error_code);

  std::string unique_identifier() override { return identifier; }
  void show_toast(const std::string& message) override { toasts.push_back(message); }
  bool has_permission(const std::string& permission) override {
    return held_permissions.contains(permission);
  }
  ScriptedMedia& media() override { return media_; }
  JavaValue answer(const JavaCall& call) override;

 private:
  struct Listener {
    std::string object_name;
    std::string method;
  };

  PermissionAnswer decide_permission(const std::string& permission) override;
  Listener take_listener();

  ScriptedMedia media_;
  std::string prompt_receiver_;
  std::optional<Listener> listener_;
};

// Takes the desktop's place from its first use until the app is restarted.
ScriptedDevice& scripted_device();

}  // namespace rilobix
