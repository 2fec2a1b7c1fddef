#include "engine/device/android.h"
#include "engine/scene/type.h"
#include "support/journey.h"
#include "support/scripted_device.h"

namespace rilobix {
namespace {

using DeviceTest = Journey;

class PermissionProbe : public Component {
 public:
  // The answers arrive as operations called by name. Each adds a word to one string, which thus
  // records their order as well as their number.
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
  // The callback writes to a local variable, so its answer must come before the test ends; the
  // frame below sees to that.
  device().request_permission("camera", [&](PermissionAnswer given) { answer = given; });
  EXPECT_EQ(probe->answers, "");
  frames();
  // Two words for three requests: the one made through the device answers its own callback and
  // does not reach the receiver.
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
  // The second toast has just appeared and stays 2.5 s, so three seconds outlast it.
  seconds(3);
  EXPECT_FALSE(shows_text("Second"));
}

// Long enough for a child who is learning to read: half a second a word, and never under 2.5 s.
TEST_F(DeviceTest, AToastStaysHalfASecondAWordAndNeverUnderTwoAndAHalfSeconds) {
  const struct {
    const char* message;
    double seconds;
  } cases[] = {
      {"Premier", 2.5},
      {"Tes réponses ne peuvent pas être enregistrées pour le moment. Continue, l'app réessaiera.", 6.5}};
  start("Gallery");
  for (const auto& [message, stays] : cases) {
    SCOPED_TRACE(message);
    android::show_toast(message);
    frames();
    ASSERT_TRUE(shows_text(message));
    // Looks 0.2 s before the toast is due to go and again 0.2 s after.
    seconds(stays - 0.2);
    EXPECT_TRUE(shows_text(message));
    seconds(0.4);
    EXPECT_FALSE(shows_text(message));
  }
}

TEST_F(DeviceTest, AnUnknownMemberOrAWrongArgumentThrows) {
  EXPECT_THROW(android::current_activity().call("fly"), Error);
  EXPECT_THROW(android::current_activity().call("hasPermission", {3}), Error);
}

}  // namespace
}  // namespace rilobix
