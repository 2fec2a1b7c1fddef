/*
 * Answers the app's Java calls from a script and lets a test play the part of speech recognition.
 * Starting to listen stores who waits and for which method; hear or fail_to_hear then posts one
 * message to that object and forgets it. So the app must listen again before each further result.
 */
#include "support/scripted_device.h"

#include <utility>

#include "engine/base/files.h"
#include "engine/base/settings.h"
#include "engine/device/android.h"

namespace rilobix {

ScriptedDevice::ScriptedDevice() {
  using namespace android;
  define_action(kSpeechPromptClass, "setReturnObject",
                [this](const JavaCall& call) { prompt_receiver_ = call.string(0); });
  // The receiver is the one named by the latest setReturnObject, which therefore has to come
  // first.
  define_action(kSpeechPromptClass, "promptSpeechInput", [this](auto&) {
    listener_ = {prompt_receiver_, "onActivityResult"};
  });
  // The constructor's first argument becomes the object's identity, which is also the name that
  // results are posted to.
  define_function(kRecognizerClass, JavaCall::kConstructor,
                  [](const JavaCall& call) { return JavaObject(kRecognizerClass, call.string(0)); });
  define_action(kRecognizerClass, "startListening", [this](const JavaCall& call) {
    listener_ = {call.target.identity(), "OnResult"};
  });
  for (const char* ending : {"stopListening", "cancel"}) {
    define_action(kRecognizerClass, ending, [this](const JavaCall& call) {
      // Stopping one recogniser leaves another one's listening alone.
      if (listener_ && listener_->object_name == call.target.identity()) listener_.reset();
    });
  }
  define_action(kActivityClass, "stopRecording",
                [](auto&) { files::write(folders().data() / "Record.mp4", "a scripted video"); });
  define_function(kTextToSpeechClass, "instance", [](const JavaCall& call) { return call.target; });
}

void ScriptedDevice::hear(std::string alternatives) {
  const Listener listener = take_listener();
  post_message(listener.object_name, listener.method, std::move(alternatives));
}

void ScriptedDevice::fail_to_hear(std::string error_code) {
  post_message(take_listener().object_name, "OnError", std::move(error_code));
}

// Clears the listener as it hands it over, so a second result without a new start throws.
ScriptedDevice::Listener ScriptedDevice::take_listener() {
  if (!listener_) throw Error("nothing is listening");
  return *std::exchange(listener_, std::nullopt);
}

// Calls are recorded before they are answered, including those without a definition, which get an
// empty value.
JavaValue ScriptedDevice::answer(const JavaCall& call) {
  calls.push_back(call.text());
  return defines(call) ? Device::answer(call) : JavaValue();
}

PermissionAnswer ScriptedDevice::decide_permission(const std::string& permission) {
  // A listed refusal is returned as it stands, and the permission is not added to the held ones.
  if (refusals.contains(permission)) return refusals.at(permission);
  held_permissions.insert(permission);
  return PermissionAnswer::allowed;
}

ScriptedDevice& scripted_device() {
  // Installed on the first call only; later calls return the same device with its recorded calls,
  // for as long as it stays installed.
  if (!dynamic_cast<ScriptedDevice*>(&device())) install_device(std::make_unique<ScriptedDevice>());
  return static_cast<ScriptedDevice&>(device());
}

}  // namespace rilobix
