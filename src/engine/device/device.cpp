/*
 * Answers Java calls from a table of functions keyed by class and member name. The constructor
 * fills in the activity and the toasts; later definitions add to the table or replace entries.
 * Work that must not run inside the caller, such as UI actions and permission answers, is posted
 * to the world's main thread. The installed device itself lives in the device state, where
 * device() finds it.
 */
#include "engine/device/device.h"

#include "engine/device/android.h"
#include "engine/device/device_state.h"
#include "engine/scene/world.h"

namespace rilobix {
namespace {

const char* message_for(PermissionAnswer answer) {
  if (answer == PermissionAnswer::allowed) return "OnAllow";
  return answer == PermissionAnswer::denied ? "OnDeny" : "OnDenyAndNeverAskAgain";
}

}  // namespace

// Stores functions that capture `this` but calls none of them, so the pure virtual functions they
// need are reached only once the derived device is complete.
Device::Device() {
  define_activity();
  define_toasts();
}

void Device::define_activity() {
  using android::kActivityClass;
  define_function(android::kPlayerClass, "currentActivity", [](auto&) { return JavaObject(kActivityClass); });
  // The activity serves as its own context, so the caller gets the same handle back.
  define_function(kActivityClass, "getApplicationContext", [](const JavaCall& call) { return call.target; });
  // The argument is checked during the call: a missing or wrong one throws to the caller, not
  // later on the main thread.
  define_action(kActivityClass, "runOnUiThread",
                [](const JavaCall& call) { world().main_thread().post(call.argument<JavaRunnable>(0)); });
  define_function(kActivityClass, "hasPermission",
                  [this](const JavaCall& call) { return has_permission(call.string(0)); });
  // Decides at once, but the answer comes as a message: its method name tells the outcome, and its
  // text is the permission.
  define_action(kActivityClass, "requestPermission", [this](const JavaCall& call) {
    const std::string& permission = call.string(0);
    post_message(android::kPermissionReceiver, message_for(decide_permission(permission)), permission);
  });
}

// A toast's identity is its text.
void Device::define_toasts() {
  // Argument 0, the context, is not used. For the text "Hi" the handle gets the identity "Hi",
  // which "show" then reads back.
  define_function(android::kToastClass, "makeText",
                  [](const JavaCall& call) { return JavaObject(android::kToastClass, call.string(1)); });
  define_action(android::kToastClass, "show",
                [this](const JavaCall& call) { show_toast(call.target.identity()); });
}

void Device::request_permission(const std::string& permission,
                                std::function<void(PermissionAnswer)> on_answer) {
  // The decision is taken now, while the capture is built; only the callback waits.
  world().main_thread().post(
      [on_answer = std::move(on_answer), answer = decide_permission(permission)] { on_answer(answer); });
}

JavaValue Device::answer(const JavaCall& call) {
  if (!defines(call)) throw Error("this device has no {}.{}", call.target.class_name(), call.member);
  // The key leaves out the kind of call and the identity, so a method and a field of one name
  // share a definition.
  return members_.at({call.target.class_name(), call.member})(call);
}

void Device::define_function(std::string class_name, std::string member, Function function) {
  members_[{std::move(class_name), std::move(member)}] = std::move(function);
}

void Device::define_action(std::string class_name, std::string member,
                           std::function<void(const JavaCall&)> action) {
  define_function(std::move(class_name), std::move(member),
                  [action = std::move(action)](const JavaCall& call) {
                    // An action has no result, so the caller gets the empty value that stands for
                    // void.
                    action(call);
                    return JavaValue();
                  });
}

Device& device() {
  const auto& installed = device_state().device;
  if (!installed) throw Error("no device is installed");
  return *installed;
}

// Replacing a device destroys the earlier one, and references from device() to it dangle.
void install_device(std::unique_ptr<Device> device) { device_state().device = std::move(device); }

}  // namespace rilobix
