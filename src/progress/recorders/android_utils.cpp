#include "progress/recorders/android_utils.h"

#include <array>
#include <utility>

#include "engine/device/android.h"
#include "engine/scene/type.h"
#include "progress/progress_state.h"

namespace rilobix {
namespace {

constexpr std::array kPermissionNames{"ACCESS_COARSE_LOCATION",
                                      "ACCESS_FINE_LOCATION",
                                      "ADD_VOICEMAIL",
                                      "BODY_SENSORS",
                                      "CALL_PHONE",
                                      "CAMERA",
                                      "GET_ACCOUNTS",
                                      "PROCESS_OUTGOING_CALLS",
                                      "READ_CALENDAR",
                                      "READ_CALL_LOG",
                                      "READ_CONTACTS",
                                      "READ_EXTERNAL_STORAGE",
                                      "READ_PHONE_STATE",
                                      "READ_SMS",
                                      "RECEIVE_MMS",
                                      "RECEIVE_SMS",
                                      "RECEIVE_WAP_PUSH",
                                      "RECORD_AUDIO",
                                      "SEND_SMS",
                                      "USE_SIP",
                                      "WRITE_CALENDAR",
                                      "WRITE_CALL_LOG",
                                      "WRITE_CONTACTS",
                                      "WRITE_EXTERNAL_STORAGE"};
static_assert(kPermissionNames.size() ==
              static_cast<std::size_t>(AndroidPermission::WRITE_EXTERNAL_STORAGE) + 1);

using PendingRequest = ProgressState::PendingRequest;

// Cleared first, so that the action may make the next request.
void settle_with(AndroidUtils::Action PendingRequest::*outcome) {
  const PendingRequest request = std::exchange(progress_state().permission_request, {});
  if (request.*outcome) (request.*outcome)();
}

}  // namespace

void AndroidUtils::describe(Type<AndroidUtils>& type) {
  type.operation("OnAllow", &AndroidUtils::OnAllow)
      .operation("OnDeny", &AndroidUtils::OnDeny)
      .operation("OnDenyAndNeverAskAgain", &AndroidUtils::OnDenyAndNeverAskAgain)
      .operation("VideoRecorderCallback", &AndroidUtils::VideoRecorderCallback);
}

std::string AndroidUtils::GetPermissionStrr(AndroidPermission permission) {
  return std::string("android.permission.") + kPermissionNames.at(static_cast<std::size_t>(permission));
}

bool AndroidUtils::IsPermitted(AndroidPermission permission) {
  return std::get<bool>(android::current_activity().call("hasPermission", {GetPermissionStrr(permission)}));
}

void AndroidUtils::RequestPermission(AndroidPermission permission, Action onAllow, Action onDeny,
                                     Action onDenyAndNeverAskAgain) {
  progress_state().permission_request = {std::move(onAllow), std::move(onDeny),
                                         std::move(onDenyAndNeverAskAgain)};
  android::current_activity().call("requestPermission", {GetPermissionStrr(permission)});
}

void AndroidUtils::ResetAllCallBacks() { progress_state().permission_request = {}; }

void AndroidUtils::ShowToast(std::string message) { android::show_toast(std::move(message)); }

void AndroidUtils::OnAllow() { settle_with(&PendingRequest::onAllowCallback); }

void AndroidUtils::OnDeny() { settle_with(&PendingRequest::onDenyCallback); }

void AndroidUtils::OnDenyAndNeverAskAgain() { settle_with(&PendingRequest::onDenyAndNeverAskAgainCallback); }

}  // namespace rilobix
