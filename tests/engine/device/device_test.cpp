#include "engine/device/android.h"
#include "engine/scene/type.h"
#include "support/journey.h"
#include "support/scripted_device.h"

namespace rilobix {
namespace {

using DeviceTest = Journey;

class PermissionProbe : public Component {
 public:
  static void describe(Type<PermissionProbe>& type) {
    type.operation("OnAllow", [](PermissionProbe& self) { self.answers += "allow "; })
        .operation("OnDenyAndNeverAskAgain", [](PermissionProbe& self) { self.answers += "never "; });
  }
  std::string answers;
};

TEST_F(DeviceTest, PermissionsAreAnsweredAtTheNextFrame) {
  scripted_device().refusals["camera"] = PermissionAnswer::denied_for_good;
  const Ref probe = Object::create(android::kPermissionReceiver).add<PermissionProbe>();
  const JavaObject activity = android::current_activity();
  EXPECT_FALSE(std::get<bool>(activity.call("hasPermission", {"microphone"})));

  activity.call("requestPermission", {"microphone"});
  activity.call("requestPermission", {"camera"});
  std::optional<PermissionAnswer> answer;
  device().request_permission("camera", [&](PermissionAnswer given) { answer = given; });
  EXPECT_EQ(probe->answers, "");
  frames();
  EXPECT_EQ(probe->answers, "allow never ");
  EXPECT_EQ(answer, PermissionAnswer::denied_for_good);
  EXPECT_TRUE(std::get<bool>(activity.call("hasPermission", {"microphone"})));
}

TEST_F(DeviceTest, TheDesktopShowsToastsInTurnAcrossSceneLoads) {
  android::show_toast("Premier");
  android::show_toast("Second");
  frames(2);
  start("Gallery");
  EXPECT_TRUE(shows_text("Premier"));
  screenshot("toast");
  wait_for_text("Second", 3);
  seconds(3);
  EXPECT_FALSE(shows_text("Second"));
}

TEST_F(DeviceTest, AnUnknownMemberOrAWrongArgumentThrows) {
  EXPECT_THROW(android::current_activity().call("fly"), Error);
  EXPECT_THROW(android::current_activity().call("hasPermission", {3}), Error);
}

}  // namespace
}  // namespace rilobix
