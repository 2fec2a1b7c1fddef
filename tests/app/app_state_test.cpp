#include "app/app_state.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "app/app.h"
#include "core/records/score_records.h"
#include "engine/base/settings.h"
#include "engine/net/transport.h"
#include "engine/scene/single.h"
#include "lesson_scene/performance/recording_reader.h"
#include "profiles/photo/photo_files.h"
#include "support/folders.h"
#include "timeline_lessons/stepper/advisor.h"

namespace rilobix {
namespace {

// One process, as a benchmark or these tests run it, starts many apps: each finds every subsystem's state as
// it is made, whatever the one before left in it, and none is reachable once its app has ended.
TEST(AppState, EachAppStartsEverySubsystemAfresh) {
  const TempFolder home;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    App app({.home = home.path(), .scene = "", .virtual_start = DateTime::from_civil(2026, 3, 14)});
    EXPECT_EQ(element::maxScore(), 0);
    EXPECT_EQ(shared_recording_name(), kDefaultRecording);
    EXPECT_EQ(Proposition::bonneReponseRapide(), 0);
    EXPECT_TRUE(is_registering_new_user());
    EXPECT_FALSE(progress_state().permission_request.onAllowCallback);
    EXPECT_EQ(setting("RILOBIX_SERVER_URL"), "");
    EXPECT_EQ(net_state().limits.total, NetLimits().total);
    EXPECT_EQ(app_clock().time_scale, 1);
    EXPECT_FALSE(kept_instance<Object>());
    element::maxScore() = 12;
    shared_recording_name() = "Rec_joyeux";
    Proposition::bonneReponseRapide() = 3;
    is_registering_new_user() = false;
    progress_state().permission_request.onAllowCallback = [] {};
    override_setting("RILOBIX_SERVER_URL", "http://127.0.0.1:1");
    net_state().limits.total = std::chrono::milliseconds(1);
    app_clock().time_scale = 0;
    kept_instance<Object>() = Object::create("Kept");
  }
  EXPECT_THROW(element::maxScore(), Error);
  EXPECT_THROW(shared_recording_name(), Error);
  EXPECT_THROW(profiles_state(), Error);
  EXPECT_THROW(app_clock(), Error);
  EXPECT_THROW(world(), Error);
  EXPECT_THROW(renderer(), Error);
  EXPECT_THROW(text_state(), Error);
  EXPECT_THROW(mixer(), Error);
  EXPECT_THROW(http::send({"http://127.0.0.1:1"}), Error);
}

// The states in the order in which the app makes them; it destroys them in the reverse one, after the
// scenes, so that each may use those before it as it goes.
constexpr std::string_view kMadeInOrder[] = {
    "base",    "device",  "net",          "render",   "text",     "audio",
    "input",   "physics", "ui",           "dialogue", "timeline", "scene",
    "desktop", "core",    "lesson scene", "progress", "profiles", "timeline lessons"};

template <class... States>
std::vector<std::string_view> installed_of() {
  std::vector<std::string_view> names;
  ((Installed<States>::existing() ? names.push_back(States::kSubsystem) : void()), ...);
  std::ranges::sort(names);
  return names;
}

std::vector<std::string_view> installed() {
  return installed_of<BaseState, DeviceState, NetState, RenderState, TextState, AudioState, InputState,
                      PhysicsState, UiState, DialogueState, TimelineState, SceneState, DesktopState,
                      CoreState, LessonSceneState, ProgressState, ProfilesState, TimelineLessonsState>();
}

// Held by a state, it notes which states are still installed as that one destroys it.
struct Witness {
  std::string_view holder;
  std::map<std::string_view, std::vector<std::string_view>>& seen;
  ~Witness() { seen[holder] = installed(); }
};

struct WitnessingTransport final : http::Transport {
  explicit WitnessingTransport(std::shared_ptr<Witness> witness) : witness(std::move(witness)) {}
  std::unique_ptr<http::Exchange> start(const http::Request&) override { return nullptr; }
  std::shared_ptr<Witness> witness;
};

struct WitnessingMicrophones final : Microphones {
  explicit WitnessingMicrophones(std::shared_ptr<Witness> witness) : witness(std::move(witness)) {}
  std::vector<std::string> names() override { return {}; }
  std::unique_ptr<MicrophoneStream> open(std::string_view, int) override { return nullptr; }
  std::shared_ptr<Witness> witness;
};

TEST(AppState, EachStateIsDestroyedAfterThoseMadeAfterItAndBeforeThoseMadeBeforeIt) {
  const TempFolder home;
  std::map<std::string_view, std::vector<std::string_view>> seen;
  {
    App app({.home = home.path(), .scene = "", .virtual_start = DateTime::from_civil(2026, 3, 14)});
    EXPECT_THAT(installed(), testing::UnorderedElementsAreArray(kMadeInOrder));
    const auto witness = [&](std::string_view holder) { return std::make_shared<Witness>(holder, seen); };
    device().define_function("Witness", "held",
                             [held = witness("device")](const JavaCall&) { return JavaValue(); });
    http::use_transport(std::make_shared<WitnessingTransport>(witness("net")));
    renderer().add_pass(Renderer::Layer::kCanvases, [held = witness("render")] {});
    install_microphones(std::make_unique<WitnessingMicrophones>(witness("audio")));
    dialogue_state().language.identifier = [held = witness("dialogue")] { return std::string(); };
    scene_state().kept_instances[typeid(Witness)] = witness("scene");
    core_state().menu_button_tapped.add([held = witness("core")](Ref<Object>) {});
    progress_state().permission_request.onAllowCallback = [held = witness("progress")] {};
  }
  EXPECT_THAT(installed(), testing::IsEmpty());
  ASSERT_EQ(seen.size(), 8u);
  for (const auto& [holder, left] : seen) {
    SCOPED_TRACE(holder);
    std::vector<std::string_view> before(std::begin(kMadeInOrder), std::ranges::find(kMadeInOrder, holder));
    std::ranges::sort(before);
    EXPECT_EQ(left, before);
  }
}

// A second holder while one is installed is a fault of its owner's, and is told as one.
TEST(AppState, IsHeldOnceAtATime) {
  const Installed<CoreState> held;
  EXPECT_THROW(Installed<CoreState>(), Error);
  EXPECT_EQ(&core_state(), Installed<CoreState>::existing());
}

}  // namespace
}  // namespace rilobix
