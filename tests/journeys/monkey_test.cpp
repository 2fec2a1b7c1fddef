// A learner who does anything at all. CI runs a short fixed set; docs/testing.md tells how to run a long one.

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <deque>
#include <random>
#include <thread>

#include "core/learner/player.h"
#include "core/save/profile_codec.h"
#include "core/save/save_system.h"
#include "engine/base/files.h"
#include "engine/base/random.h"
#include "engine/base/settings.h"
#include "engine/base/text.h"
#include "engine/input/input_state.h"
#include "engine/render/renderer.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/world.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/painting.h"
#include "support/course_journey.h"
#include "support/scripted_device.h"

namespace rilobix {
namespace {

namespace fs = std::filesystem;

// A screen of the course that this many actions do not leave has no way out.
constexpr int kActionsToLeaveAScreen = 5000;

// What the app rightly logs as an error when it is used at random.
constexpr std::string_view kRefusals[] = {"was not loaded, so it is not overwritten",
                                          "cannot be the name of a profile", "no mail is sent without",
                                          "the session stamp \"_\" of"};

// A value that does not parse as a whole number counts as not given, and `otherwise` is used.
int number_setting(const char* name, int otherwise) {
  return text::parse_int(setting(name)).value_or(otherwise);
}

std::vector<std::string> every_scene() {
  std::vector<std::string> names;
  for (const char* folder : {"content/scenes", "content/workshop"}) {
    for (const auto& file : fs::directory_iterator(repository_path(folder))) {
      if (file.path().extension() == ".yaml") names.push_back(file.path().stem());
    }
  }
  // A directory is listed in no fixed order; sorting gives the suite the same order of tests on
  // every machine.
  std::ranges::sort(names);
  return names;
}

// Right and wrong answers together, over the modules and lessons of a profile. Play can add to
// this sum but not lower it, which makes it a simple measure of lost progress.
long all_time_answers(const UserData& profile) {
  long answers = 0;
  for (const auto& played : profile.modules) {
    for (const auto& lesson : played->lessons)
      answers += lesson->getTotalNumberOfCorrectAnswers() + lesson->getTotalNumberOfWrongAnswers();
  }
  return answers;
}

// A random user with a memory. act() does one weighted action, check() looks at the log, the way
// out of the scene and the stored profiles, and trail() tells the last actions when a check fails.
// The choices are drawn from dice_, so a seed stands for a sequence of choices.
class Monkey : public CourseJourney {
 protected:
  // The clock goes on from `now`, the earlier run's.
  void set_loose(const std::string& scene, unsigned seed, DateTime now = app_clock().now()) {
    // Scene and seed are set first, because start_again_from already draws from the dice and opens
    // first_scene_.
    first_scene_ = scene;
    dice_.seed(seed);
    start_again_from(now);
  }

  void act() {
    using Action = void (Monkey::*)();
    // Shares out of 1000. They must go on adding up to 1000: with less, some rolls would do
    // nothing, and with more, the last habits would become rarer or impossible.
    static constexpr std::pair<int, Action> kHabits[] = {
        {400, &Monkey::tap_a_control},  {90, &Monkey::tap_anywhere},
        {130, &Monkey::drag_something}, {250, &Monkey::wait},
        {50, &Monkey::press_a_key},     {30, &Monkey::type_something},
        {40, &Monkey::speak},           {5, &Monkey::go_to_the_background},
        {3, &Monkey::resize},           {1, &Monkey::quit},
        {1, &Monkey::start_again}};
    int roll = below(1000);
    // The shares are taken off the roll until it falls below zero. A roll of 500 leaves 100 after
    // tap_a_control and 10 after tap_anywhere, then goes negative at drag_something, which runs.
    for (const auto& [share, action] : kHabits) {
      if ((roll -= share) >= 0) continue;
      (this->*action)();
      break;
    }
    // Quitting is not left to quit() alone: a tap or a key may end the app as well, and the next
    // action needs a running one.
    if (lifecycle().has_quit()) start_again();
  }

  void check() {
    // Taking the errors leaves the next check with new ones. A line passes if it contains one of
    // the refusals that random use is expected to cause.
    for (const std::string& error : text::lines(logged.take_errors())) {
      const auto is_meant = [&](std::string_view refusal) { return text::contains(error, refusal); };
      ASSERT_TRUE(std::ranges::any_of(kRefusals, is_meant)) << error;
    }
    // exchange returns the scene of the previous check while scene_ already holds the present one,
    // so a change of name sets the count back.
    if (std::exchange(scene_, scenes().active().name) != scene_) actions_in_scene_ = 0;
    // Scenes with a negative build index are exempt from the limit and may be dead ends.
    if (scenes().active().build_index >= 0) {
      ASSERT_LT(++actions_in_scene_, kActionsToLeaveAScreen) << "no way out";
    }
    check_profiles();
  }

  void check_profiles() {
    // A deleted profile is forgotten, so that a new one under the same name is not measured
    // against the answers of the old.
    std::erase_if(profiles_, [](const auto& known) { return !SaveSystem::is_taken(known.first); });
    for (const std::string& name : SaveSystem::stored_names()) {
      Seen& seen = profiles_[name];
      const auto written = fs::last_write_time(SaveSystem::save_file(name));
      // A file with an unchanged time is not decoded again, which keeps a check after each action
      // cheap. A new entry holds a default time, so its file is read at the first look.
      if (std::exchange(seen.written, written) == written) continue;
      const long answers = all_time_answers(decode_profile(files::read(SaveSystem::save_file(name))));
      // After 7 answers the file may hold 7 or more; 6 would mean that a save dropped progress.
      ASSERT_GE(answers, seen.answers) << name << " lost answers";
      seen.answers = answers;
    }
  }

  std::string trail() const {
    return "in " + scenes().active().name + " after:\n" +
           text::join(std::vector(trail_.begin(), trail_.end()), "\n");
  }

 private:
  struct Seen {
    fs::file_time_type written;
    long answers = 0;
  };

  // The limit must not be 0, since it divides. Callers with a list that may be empty, such as
  // aim_at and speak, test for that before they draw.
  int below(std::size_t limit) { return static_cast<int>(dice_() % limit); }
  template <class List>
  auto one_of(const List& list) {
    return list[below(std::size(list))];
  }
  // Each factor runs from 0 to 0.999, so the spot stays inside the screen: on a width of 1280, a
  // draw of 500 gives 640.
  Vec2 anywhere() { return renderer().screen_size() * Vec2(below(1000), below(1000)) / 1000.0f; }

  void note(std::string what) {
    constexpr std::size_t kRemembered = 20;
    // The oldest entry goes before the new one comes, so the trail holds at most twenty.
    if (trail_.size() == kRemembered) trail_.pop_front();
    trail_.push_back(std::move(what));
  }

  // The middle of something that takes this gesture and is not covered; failing that, any place.
  template <class Listener>
  Vec2 aim_at() {
    const auto candidates = enabled_components<Listener>();
    // Twelve tries, since a control can be enabled and yet lie under a dialog. The test for an
    // empty list also keeps one_of from drawing out of nothing.
    for (int attempt = 0; attempt < 12 && !candidates.empty(); ++attempt) {
      Object& target = one_of(candidates).template as<Component>()->object();
      const Vec2 spot = target.has_rect() ? target.rect().world_bounds().center() : Vec2();
      // What lies on top at that spot has to belong to the target; otherwise the gesture would go
      // to whatever covers it.
      if (const Ref<Object> hit = object_at(spot); !hit || !hit->is_within(target)) continue;
      note("aim at " + target.path());
      return spot;
    }
    return anywhere();
  }

  void tap_a_control() { tap_at(aim_at<ClickListener>()); }

  void tap_anywhere() {
    const Vec2 spot = anywhere();
    const Ref<Object> hit = object_at(spot);
    note("tap " + (hit ? hit->path() : "nothing"));
    tap_at(spot);
  }

  void drag_something() {
    // Noted before the two aims, which add lines of their own, so the trail reads in the order of
    // events.
    note("drag");
    const Vec2 from = aim_at<DragListener>();
    const Vec2 to = aim_at<DropListener>();
    input_state().input.feed_pointer_down(from);
    // A frame after each third of the gesture lets the app see a start, a movement and an arrival
    // instead of one jump.
    for (const float share : {0.0f, 0.5f, 1.0f}) {
      input_state().input.feed_pointer_move(from + (to - from) * share);
      frames();
    }
    // One drag in ten holds the pointer down for a while, so that timers and scene changes can
    // happen in the middle of it.
    if (below(10) == 0) wait();
    input_state().input.feed_pointer_up(to);
    frames();
  }

  void wait() {
    const int steps = 1 + below(8);
    note(fmt::format("wait {} s", steps * 0.3));
    // From 0.3 to 2.4 seconds in steps of 0.3, stopping early once the app has quit, since there
    // is nothing left to run.
    for (int i = 0; i < steps && !lifecycle().has_quit(); ++i) app->frame(0.3);
  }

  void press_a_key() {
    constexpr Key kKeys[] = {Key::kTab,          Key::kEnter,       Key::kBackspace, Key::kDelete,
                             Key::kSpace,        Key::kLeft,        Key::kRight,     Key::kUp,
                             Key::kDown,         Key::kHome,        Key::kEnd,       character_key('c'),
                             character_key('i'), character_key('t')};
    // Escape is kept out of the list and comes about once in sixty presses, far less often than
    // the fourteen other keys.
    const Key key = below(60) == 0 ? Key::kEscape : one_of(kKeys);
    note(fmt::format("key {}", static_cast<int>(key)));
    press(key, {.shift = below(4) == 0});
  }

  void type_something() {
    // Plain names and words stand beside awkward input: blanks, pieces of a path, markup, a number
    // too large for a double, right-to-left letters and an emoji.
    constexpr const char* kTexts[] = {"Zoé", "Léo", "chat", "a", " ",   "12,5", "-7e400", "../x",
                                      ".",   "نور", "<b>",  "😀", "a.b", "(",    "player"};
    note(std::string("type ") + one_of(kTexts));
    // Typed from the trail, after the five characters of "type ", so what is reported is exactly
    // what was typed.
    type(trail_.back().substr(5));
  }

  // Whatever is written on the screen, which is often the right answer.
  void speak() {
    if (!scripted_device().is_listening()) return wait();
    const auto labels = enabled_components<Label>();
    // Two labels are drawn apart and may be the same one. With no label, or one time in five,
    // nothing is said.
    const std::string words =
        labels.empty() || below(5) == 0 ? "" : one_of(labels)->text() + "~" + one_of(labels)->text();
    note("say " + words);
    // One time in six the device reports a failure instead, and the words in the trail were then
    // not heard.
    below(6) == 0 ? scripted_device().fail_to_hear("7") : scripted_device().hear(words);
    frames();
  }

  void go_to_the_background() {
    note("background");
    lifecycle().set_in_background(true);
    wait();
    lifecycle().set_in_background(false);
  }

  void resize() {
    constexpr std::pair<int, int> kSizes[] = {{1280, 720}, {1024, 768}, {1920, 1080}, {480, 800}};
    const auto [width, height] = one_of(kSizes);
    note(fmt::format("resize to {}x{}", width, height));
    resize_window(width, height);
  }

  void quit() {
    note("quit");
    lifecycle().request_quit();
    // The app may take some time to end. act() sees has_quit afterwards and starts the next run.
    wait_until(
        "the app quits", [] { return lifecycle().has_quit(); }, 15);
  }

  // Without a quit before it, this is the app being killed.
  void start_again() { start_again_from(app_clock().now()); }
  void start_again_from(DateTime now) {
    // A minute passes between two runs, so the time in the new run does not fall behind what the
    // last one may have stored.
    const DateTime later = now.plus_seconds(60);
    note("start again");
    restart();
    app_clock().make_virtual(later);
    // The app's own chance is seeded from the dice, after restart() and before start(), so the new
    // run depends on the same seed from its first frame.
    chance::seed(dice_());
    scripted_device();
    start(first_scene_);
  }

  std::mt19937 dice_;
  std::string first_scene_;
  std::string scene_;
  int actions_in_scene_ = 0;
  std::map<std::string, Seen> profiles_;
  std::deque<std::string> trail_;
};

class MonkeyFrom : public Monkey, public testing::WithParamInterface<std::string> {};

TEST_P(MonkeyFrom, BreaksNothing) {
  // A screen recording really draws every frame, which is slow.
  const int actions = number_setting("RILOBIX_MONKEY_ACTIONS", GetParam() == "Recorders" ? 60 : 300);
  store_learner("Zoé");
  set_loose(GetParam(), number_setting("RILOBIX_MONKEY_SEED", 1));
  for (int done = 1; done <= actions; ++done) {
    act();
    check();
    // An ASSERT inside check() leaves just that function, so the loop has to ask for failures
    // itself. It stops at the first one, while the trail still ends with the action that caused
    // it.
    ASSERT_FALSE(HasFailure()) << "at action " << done << " " << trail();
  }
}

// Names of tests may not contain spaces, so "Opening Scene" becomes "Opening_Scene".
INSTANTIATE_TEST_SUITE_P(Scene, MonkeyFrom, testing::ValuesIn(every_scene()),
                         [](const auto& scene) { return text::replace(scene.param, " ", "_"); });

TEST_F(Monkey, KilledAtAnyMomentLeavesEveryProfileWhole) {
  const int kills = number_setting("RILOBIX_MONKEY_KILLS", 3);
  std::mt19937 moments(number_setting("RILOBIX_MONKEY_SEED", 1));
  store_learner("Zoé", "M1_L1");
  for (int round = 0; round < kills; ++round) {
    // The home is the victim's alone, as it is a run's; its clock goes on from this one's.
    const DateTime now = app_clock().now();
    // The app is taken down before the fork, because a child process gets a copy of the calling
    // thread alone; a running app would lack its other threads there.
    app.reset();
    const pid_t victim = fork();
    if (victim == 0) {
      try {
        // Even rounds begin in a lesson and odd ones at the profiles. The child draws its seed
        // from its own copy of `moments`, which does not move the parent's sequence.
        set_loose(round % 2 == 0 ? "M1_L1" : "Opening Scene", moments(), now);
        while (true) act();
      } catch (...) {
        // _exit skips destructors and the test framework's ending, which belong to the parent. The
        // status 1 makes the check for SIGKILL fail, so a child that broke down by itself is
        // noticed.
        _exit(1);
      }
    }
    // Between 0.2 and just under 1.2 seconds, so the kill can fall into the start of the app or
    // into play.
    std::this_thread::sleep_for(std::chrono::microseconds(200'000 + moments() % 1'000'000));
    kill(victim, SIGKILL);
    int status = 0;
    // Once waitpid returns, the victim is gone and writes no more, so the files can be read.
    ASSERT_EQ(waitpid(victim, &status, 0), victim);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;
    restart();
    // Includes profiles that the victim made up itself, not just Zoé's.
    for (const std::string& name : SaveSystem::stored_names())
      ASSERT_TRUE(SaveSystem::LoadDataByName(name)) << name;
  }
}

}  // namespace
}  // namespace rilobix
