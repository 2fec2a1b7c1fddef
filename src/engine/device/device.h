#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/device/java.h"

namespace rilobix {

class Media;

enum class PermissionAnswer { allowed, denied, denied_for_good };

// The machine's services: the desktop's in the app, scripted ones in tests. Every device answers the
// activity's Java calls for permissions and toasts through the functions below. Main thread only.
class Device {
 public:
  virtual ~Device() = default;
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  // Empty when there is none.
  virtual std::string unique_identifier() = 0;
  virtual void show_toast(const std::string& message) = 0;
  virtual Media& media() = 0;

  // A permission has its Android name, such as "android.permission.CAMERA".
  virtual bool has_permission(const std::string& permission) = 0;
  // Answers at the start of the next frame, when whoever asked may be gone.
  void request_permission(const std::string& permission, std::function<void(PermissionAnswer)> on_answer);

  // Throws for a member that was not defined.
  virtual JavaValue answer(const JavaCall& call);

  // For all objects of the class; replaces an earlier definition.
  using Function = std::function<JavaValue(const JavaCall&)>;
  void define_function(std::string class_name, std::string member, Function function);
  void define_action(std::string class_name, std::string member, std::function<void(const JavaCall&)> action);

 protected:
  Device();
  bool defines(const JavaCall& call) const {
    return members_.contains({call.target.class_name(), call.member});
  }

 private:
  virtual PermissionAnswer decide_permission(const std::string& permission) = 0;
  void define_activity();
  void define_toasts();

  std::map<std::pair<std::string, std::string>, Function> members_;
};

// Throws until the host has installed one.
Device& device();
void install_device(std::unique_ptr<Device> device);

}  // namespace rilobix
