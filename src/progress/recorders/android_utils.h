#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace rilobix {

enum class AndroidPermission {
  ACCESS_COARSE_LOCATION,
  ACCESS_FINE_LOCATION,
  ADD_VOICEMAIL,
  BODY_SENSORS,
  CALL_PHONE,
  CAMERA,
  GET_ACCOUNTS,
  PROCESS_OUTGOING_CALLS,
  READ_CALENDAR,
  READ_CALL_LOG,
  READ_CONTACTS,
  READ_EXTERNAL_STORAGE,
  READ_PHONE_STATE,
  READ_SMS,
  RECEIVE_MMS,
  RECEIVE_SMS,
  RECEIVE_WAP_PUSH,
  RECORD_AUDIO,
  SEND_SMS,
  USE_SIP,
  WRITE_CALENDAR,
  WRITE_CALL_LOG,
  WRITE_CONTACTS,
  WRITE_EXTERNAL_STORAGE,
};

// The base of the recorders that ask Android for permissions. The answers go to the object "AndroidUtils".
class AndroidUtils : public Component {
 public:
  using Action = std::function<void()>;

  static std::string GetPermissionStrr(AndroidPermission permission);
  static bool IsPermitted(AndroidPermission permission);
  // Replaces a request that is still pending. Any action may be empty.
  static void RequestPermission(AndroidPermission permission, Action onAllow, Action onDeny,
                                Action onDenyAndNeverAskAgain);
  static void ResetAllCallBacks();
  static void ShowToast(std::string message);

  void OnAllow();
  void OnDeny();
  void OnDenyAndNeverAskAgain();
  void VideoRecorderCallback(const std::string& /*message*/) {}

  static void describe(Type<AndroidUtils>& type);
};

}  // namespace rilobix
