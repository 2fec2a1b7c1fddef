/*
 * Reaches the activity and its toasts through JavaObject handles, so that each step becomes a call
 * that the installed device answers.
 */
#include "engine/device/android.h"

#include <utility>

namespace rilobix::android {

JavaObject current_activity() {
  return std::get<JavaObject>(JavaObject(kPlayerClass).field("currentActivity"));
}

void run_on_ui_thread(JavaRunnable action) { current_activity().call("runOnUiThread", {std::move(action)}); }

void show_toast(std::string message) {
  // The text moves into the action because that may run after this function has returned.
  run_on_ui_thread([message = std::move(message)] {
    constexpr int kShort = 0;
    const JavaValue context = current_activity().call("getApplicationContext");
    std::get<JavaObject>(JavaObject(kToastClass).call("makeText", {context, message, kShort})).call("show");
  });
}

}  // namespace rilobix::android
