#pragma once

#include <string>

#include "engine/device/java.h"

// What the course and the device agree on: the Java classes, and the calls that several components make.
namespace rilobix::android {

inline constexpr const char* kPlayerClass = "com.rilobix.engine.Player";
inline constexpr const char* kActivityClass = "com.rilobix.engine.Activity";
inline constexpr const char* kToastClass = "android.widget.Toast";
inline constexpr const char* kSpeechPromptClass = "com.plugin.speech.pluginlibrary.TestPlugin";
inline constexpr const char* kRecognizerClass = "com.rilobix.speech.Recognizer";
inline constexpr const char* kTextToSpeechClass = "com.rilobix.speech.TextToSpeech";

inline constexpr const char* kCameraPermission = "android.permission.CAMERA";

// Gets "OnAllow", "OnDeny" or "OnDenyAndNeverAskAgain" after the activity's "requestPermission".
inline constexpr const char* kPermissionReceiver = "AndroidUtils";

// Joins the alternatives in a reply of the speech prompt or the recogniser.
inline constexpr const char* kAlternativeSeparator = "~";
inline constexpr const char* kUnknownRecognizerError = "0";
inline constexpr const char* kInvalidLanguageError = "1";

JavaObject current_activity();
void run_on_ui_thread(JavaRunnable action);
void show_toast(std::string message);

}  // namespace rilobix::android
