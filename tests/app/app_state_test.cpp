#include "app/app_state.h"

#include <gmock/gmock.h>

#include "app/app.h"
#include "core/records/score_records.h"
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
    element::maxScore() = 12;
    shared_recording_name() = "Rec_joyeux";
    Proposition::bonneReponseRapide() = 3;
    is_registering_new_user() = false;
    progress_state().permission_request.onAllowCallback = [] {};
  }
  EXPECT_THROW(element::maxScore(), Error);
  EXPECT_THROW(shared_recording_name(), Error);
  EXPECT_THROW(profiles_state(), Error);
}

// A second holder while one is installed is a fault of its owner's, and is told as one.
TEST(AppState, IsHeldOnceAtATime) {
  const Installed<CoreState> held;
  EXPECT_THROW(Installed<CoreState>(), Error);
  EXPECT_EQ(&core_state(), Installed<CoreState>::existing());
}

}  // namespace
}  // namespace rilobix
