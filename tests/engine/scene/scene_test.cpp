/*
 * Loads small scenes written as YAML text, moves time on with frames() and seconds(), and checks
 * what the engine did with them. Two components are the witnesses: Probe turns lifecycle calls
 * into words, and Widget carries fields, an event, operations and coroutines that the scenes can
 * name. Both write through note() into the vector that trace points at, which Runtime owns for the
 * length of one test. notes() hands the words over and leaves the vector empty, so a check sees
 * only what came since the one before.
 */
#include "engine/base/clock.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/prefab.h"
#include "engine/scene/registry.h"
#include "engine/scene/single.h"
#include "engine/scene/tween.h"
#include "engine/scene/waiting_list.h"
#include "engine/scene/world.h"
#include "support/scene_fixture.h"

namespace rilobix {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The steps noted by the probes of the test that runs, which it keeps.
std::vector<std::string>* trace = nullptr;
// Dereferences trace unchecked, so it may run only between the constructor of Runtime and the end
// of its destructor.
void note(std::string step) { trace->push_back(std::move(step)); }
std::vector<std::string> notes() { return std::exchange(*trace, {}); }

class Probe : public Component {
  void on_create() override { note(name() + " create"); }
  void on_enable() override { note(name() + " enable"); }
  void on_start() override { note(name() + " start"); }
  void on_frame() override { note(name() + " frame"); }
  void on_late_frame() override { note(name() + " late"); }
  void on_disable() override { note(name() + " disable"); }
  void on_destroy() override { note(name() + " destroy"); }
  void on_app_pause(bool paused) override { note(paused ? "paused" : "resumed"); }
  void on_app_quit() override { note("quit"); }
};

// Scene files spell these names, and the error for an unknown mood lists them in this order, so
// renaming or reordering them changes a message expected below.
enum class Mood { calm, cheerful };

// Described field by field, so that a scene may give one field and leave the other: {stars: 3}
// over a prefab's {word: chat, stars: 2} yields chat with 3 stars.
struct Card {
  std::string word;
  int stars = 1;
  static void describe(Type<Card>& type) { type.field("word", &Card::word).field("stars", &Card::stars); }
};

class Widget : public Component {
 public:
  int number = 0;
  Mood mood = Mood::calm;
  Card card;
  std::vector<Ref<Widget>> others;
  std::shared_ptr<TextAsset> text;
  // Takes listeners from the scene file and from code. The two differ: remove_all() and cloning
  // drop those added in code and keep the bound ones.
  Event<int> changed;

  void Add(int amount) { number += amount; }
  void Say(const std::string& words) { note(name() + " says " + words); }

  // Takes the clock as a function, so that one loop serves game, real and wall time. It waits
  // before it counts, so one second gives 10. It has no end of its own and runs until its routine
  // or task is stopped.
  Routine count_in(Wait (*wait)(double)) {
    while (true) {
      co_await wait(0.1);
      ++number;
    }
  }
  TaskOf<int> slow_number() {
    co_await real_seconds(0.1);
    co_return number;
  }
  Task wait_in(WaitingList* list) {
    co_await list->wait();
    note(object().name() + " woken");
  }
  // Destroys its own object from inside. The body still runs on to its next co_await, hence "still
  // running", and is not resumed after it. In between it must leave the component alone, as note()
  // with a plain string does.
  Routine leave() {
    co_await next_frame();
    object().destroy_now();
    note("still running");
    co_await real_seconds(0);
    note("never");
  }

  // Scene files, bindings such as Widget.Add and send_message() go by the quoted names. An
  // operation called Sing would break two tests that count on its absence.
  static void describe(Type<Widget>& type) {
    type.field("number", &Widget::number)
        .field("mood", &Widget::mood)
        .field("card", &Widget::card)
        .field("others", &Widget::others)
        .field("text", &Widget::text)
        .field("changed", &Widget::changed)
        .operation("Add", &Widget::Add)
        .operation("Say", &Widget::Say)
        .operation("Clear", [](Widget& self) { self.number = 0; });
  }
};

class Runtime : public SceneTest {
 protected:
  Runtime() {
    trace = &steps;
    registry().add<Probe>().add<Widget>();
  }
  // The app goes first, since its objects note their end.
  ~Runtime() override {
    // steps is gone before the members of SceneTest are, so the objects have to end here, while
    // trace still points at a live vector.
    app.reset();
    trace = nullptr;
  }
  static Widget& widget(std::string_view path) { return component<Widget>(path); }

  std::vector<std::string> steps;
};

TEST_F(Runtime, CallbacksComeInTheDocumentedOrder) {
  scenes().active_scene_changed.add([](const Scene&, const Scene& next) { note("active " + next.name); });
  scenes().scene_loaded.add([](const Scene&) { note("loaded"); });
  load("objects: [{name: A, Probe: , children: [{name: B, Probe: }, {name: C, active: false, Probe: }]}]");
  EXPECT_THAT(notes(), ElementsAre("A create", "B create", "A enable", "B enable", "active Test", "loaded",
                                   "A start", "B start", "A frame", "B frame", "A late", "B late"));
  object("B").set_active(false);
  object("B").set_active(true);
  component<Probe>("A").set_enabled(false);
  const Ref a = object("A");
  // destroy() lets the frame finish: the reference still holds right after the call, and B, which
  // goes down with its parent, gets one more frame. A was disabled already, so it is only
  // destroyed, while B is disabled first.
  a->destroy();
  EXPECT_TRUE(a);
  frames();
  EXPECT_FALSE(a);
  EXPECT_THAT(notes(), ElementsAre("B disable", "B enable", "A disable", "B frame", "B late", "B disable",
                                   "A destroy", "B destroy"));
  EXPECT_ANY_THROW(a->name());
}

TEST_F(Runtime, ASelfAccessorKeepsTheFirstFoundUntilItIsDestroyed) {
  load("objects: [{name: Hidden, active: false, Widget: }, {name: A, Widget: }, {name: B, Widget: }]");
  const auto first = [](Inactive inactive) { return kept_or_first<Widget>(inactive)->object().name(); };
  EXPECT_EQ(first(Inactive::skip), "A");
  // The kept instance wins over scene order: B is returned though Hidden and A stand before it.
  // Once B is destroyed the search starts afresh, and with inactive objects included it finds
  // Hidden.
  kept_instance<Widget>() = component<Widget>("B");
  EXPECT_EQ(first(Inactive::include), "B");
  object("B").destroy();
  frames();
  EXPECT_EQ(first(Inactive::include), "Hidden");
}

TEST_F(Runtime, PrefabsAreOverriddenByPathAndClonesKeepTheirReferencesInside) {
  content.write("pair.yaml", R"(
Widget: {others: [$inner], card: {word: chat, stars: 2}, changed: {target: $inner, call: Widget.Add}}
children: [{name: Inner, id: inner, Widget: {others: [/]}}])");
  load(R"(
objects:
  - {name: Outside, id: outside, Widget: {others: [$pair/$inner]}}
  - prefab: pair
    id: pair
    Widget: {card: {stars: 3}, mood: cheerful}
    overrides:
      $inner: {Widget: {others: [.., $outside]}, children: [{name: Extra}]})");
  EXPECT_EQ(widget("pair").card.word, "chat");
  EXPECT_EQ(widget("Outside").others.at(0), &widget("Inner"));

  widget("pair").changed.add([](int) { note("original only"); });
  Object& copy = object("pair").clone();
  Widget& inner = *copy.find("Inner")->get<Widget>();
  EXPECT_EQ(copy.name(), "pair(Clone)");
  EXPECT_TRUE(copy.find("Inner/Extra"));
  EXPECT_EQ(copy.get<Widget>()->card.stars, 3);
  EXPECT_EQ(copy.get<Widget>()->mood, Mood::cheerful);
  // A reference to something inside the cloned tree now leads to its copy, while the one to
  // Outside still leads to the same object. The event follows the same rule: raising 5 on the copy
  // reaches the copy's Inner and leaves the original at 0.
  EXPECT_THAT(inner.others, ElementsAre(copy.get<Widget>(), &widget("Outside")));
  copy.get<Widget>()->changed.raise(5);
  EXPECT_EQ(inner.number, 5);
  EXPECT_EQ(widget("pair/Inner").number, 0);
  EXPECT_THAT(notes(), IsEmpty());

  EXPECT_EQ(assets().load<Prefab>("pair")->instantiate(object("Outside")).path(), "Outside/pair(Clone)");
}

// Eight lists that each hold the one before ten times: a hundred million values once their aliases expand.
std::string aliases_without_end() {
  std::string entry = "{name: A, tag: &l0 x";
  for (int level = 1; level <= 8; ++level) {
    entry += fmt::format(", l{}: &l{} [", level, level);
    for (int copy = 0; copy < 10; ++copy) entry += fmt::format("{}*l{}", copy ? ", " : "", level - 1);
    entry += "]";
  }
  return entry + "}";
}

TEST_F(Runtime, ABadSceneNamesItsLineAndLeavesTheRunningOne) {
  content.write("loop.yaml", "children: [{prefab: loop}]");
  load("objects: [{name: Stays}]", "Good");
  // Each entry lands on the third line of the scene, after "objects:" and First, which is why the
  // messages say Test.yaml:3; the prefab that includes itself is reported in its own file. In the
  // UTF-8 case, \xC3 calls for a second byte that "(" cannot be.
  const std::pair<std::string, const char*> cases[] = {
      {"{name: A, Widgit: }", "Test.yaml:3: there is no component \"Widgit\"; did you mean \"Widget\"?"},
      {"{name: A, Widget: {other: []}}",
       "Test.yaml:3: Widget has no field \"other\"; did you mean \"others\"?"},
      {"{name: A, Widget: {number: many}}", "Test.yaml:3: expected a whole number"},
      {"{name: A, Widget: {mood: sad}}", "Test.yaml:3: \"sad\" is not one of calm, cheerful"},
      {"{name: A, Widget: {others: [../../B]}}", "Test.yaml:3: \"../../B\" leads nowhere"},
      {"{name: A, Widget: {others: [/First]}}", "Test.yaml:3: First has no Widget"},
      {"{name: A, Widget: {text: ../secret}}", "Test.yaml:3: there is no asset"},
      {"{name: A, Widget: {changed: {call: Widget.Sing}}}", "Test.yaml:3: Widget has no operation \"Sing\""},
      {"{name: A, name: B}", "Test.yaml:3: \"name\" is given twice"},
      {"{name: \xC3(}", "Test.yaml:3: not valid UTF-8"},
      {"{name: [}", "Test.yaml:3: "},
      {"{prefab: loop}", "loop.yaml:1: the prefab \"loop\" includes itself"},
      {aliases_without_end(), "Test.yaml:3: the aliases copy more than 100000 values"},
      {"{name: A, tag: " + std::string(8 << 20, 'x') + "}",
       "Test.yaml:3: a value may hold 64 KB, and this one holds 8192 KB"}};
  for (const auto& [entry, message] : cases) {
    // First is sound and has a Probe, so an empty trace shows that nothing of a bad scene was
    // created, not even the entry before the error. Stays belongs to the scene loaded earlier and
    // must outlast each attempt.
    load("objects:\n  - {name: First, Probe: }\n  - " + entry);
    EXPECT_THAT(logged.take_errors(), HasSubstr(message));
    EXPECT_TRUE(find_object("Stays"));
    EXPECT_THAT(notes(), IsEmpty());
  }
}

// Each file is made sparse up to its size, so that it takes no room on the disk.
TEST_F(Runtime, ACourseFileJustBeyondTheBoundIsRefusedUnread) {
  // 16777216 bytes. One byte more is refused, and the message rounds up, hence its 17 MB.
  constexpr std::uintmax_t kLargest = 16 << 20;
  load("objects: [{name: Stays}]", "Good");
  const struct {
    const char* file;
    std::uintmax_t size;
    const char* refusal;  // null where the file is read whole
  } cases[] = {
      {"texts/Largest.txt", kLargest, nullptr},
      {"texts/Large.txt", kLargest + 1,
       "texts/Large.txt: a course file may take 16 MB, and this one takes 17 MB"},
      {"scenes/Large.yaml", kLargest + 1,
       "scenes/Large.yaml: a course file may take 16 MB, and this one takes 17 MB"},
  };
  for (const auto& [file, size, refusal] : cases) {
    std::filesystem::resize_file(content.write(file, "objects: [{name: Large}]\n"), size);
    const std::string id = std::filesystem::path(file).replace_extension().string();
    if (id.starts_with("scenes/")) {
      scenes().load("Large");
      frames();
      EXPECT_TRUE(find_object("Stays"));
    } else {
      const auto text = assets().load<TextAsset>(id);
      EXPECT_EQ(text ? text->text.size() : 0, refusal ? 0 : size);
    }
    if (refusal) {
      EXPECT_THAT(logged.take_errors(), HasSubstr(refusal));
    } else {
      EXPECT_EQ(logged.take_errors(), "");
    }
  }
}

TEST_F(Runtime, ACorruptAssetIsLoggedOnceAndTheSceneGoesOn) {
  content.write("bent.txt", "\xFF");
  // bent and bent.txt are the same asset, so the second use logs nothing more. The field is left
  // null and both objects are made.
  load("objects: [{name: A, Widget: {text: bent}}, {name: B, Widget: {text: bent.txt}}]");
  EXPECT_EQ(logged.take_errors(), "bent.txt: not valid UTF-8\n");
  EXPECT_FALSE(widget("B").text);
}

TEST_F(Runtime, AnEventSurvivesListenersThatFailRebindOrDestroyIt) {
  load(R"(
objects:
  - name: A
    Widget:
      changed:
        - {call: Widget.Say, with: bound}
        - {target: "@B", set: Widget.number}
        - {target: /C, set: active, to: false}
  - {name: B, Widget: }
  - {name: C, Widget: })");
  Widget& a = widget("A");
  a.changed.add([](int) { note("removed"); });
  a.changed.remove_all();
  // The empty Ref throws inside the listener. The failure is logged under B, the listener's owner,
  // and the listeners after it still run.
  a.changed.add(widget("B"), [](int) { Ref<Widget>()->Add(1); });
  // Rebinds and then destroys the event while it is being raised. The raise goes on with the
  // listeners it began with: "too late" is not called, the one owned by A is skipped because its
  // owner is gone, and "last", which has no owner, is reached. The reference a dangles from then
  // on.
  a.changed.add(widget("B"), [&](int) {
    a.changed.set(a, [](int) { note("too late"); });
    a.object().destroy_now();
  });
  a.changed.add(a, [](int) { note("its owner is gone"); });
  a.changed.add([](int) { note("last"); });
  a.changed.raise(7);
  EXPECT_THAT(notes(), ElementsAre("A says bound", "last"));
  EXPECT_EQ(logged.take_errors(), "Widget on B: a missing Widget was used\n");
  // The binding on B gives no value, so number takes the raised 7; the one on C gives false and
  // uses that instead.
  EXPECT_EQ(widget("B").number, 7);
  EXPECT_FALSE(object("C").active());

  EXPECT_TRUE(object("B").send_message("Say", "bonjour"));
  EXPECT_FALSE(object("B").send_message("Sing"));
  EXPECT_THAT(notes(), ElementsAre("B says bonjour"));
}

TEST_F(Runtime, RoutinesStopWithTheirObjectAndTasksWithTheirComponent) {
  load("objects: [{name: Game, Widget: }, {name: Real, Widget: }, {name: Timer, Widget: }]");
  Widget& game = widget("Game");
  Widget& real = widget("Real");
  Widget& timer = widget("Timer");
  const Running routine = game.start_routine(game.count_in(game_seconds));
  const Running task = real.start_task(real.count_in(real_seconds));
  timer.call_every(0.1, 0.1, [&] { ++timer.number; });
  seconds(1);
  app_clock().time_scale = 0;
  seconds(1);
  // One second in steps of 0.1 gives 10 each. With time_scale at 0 only real time moves on, so
  // Real reaches 20 while the routine and the timer stay at 10.
  EXPECT_THAT((std::array{game.number, real.number, timer.number}), ElementsAre(10, 20, 10));

  app_clock().time_scale = 1;
  game.object().set_active(false);
  game.object().set_active(true);
  real.object().set_active(false);
  timer.cancel_calls();
  seconds(1);
  // Switching Game off ended its routine, and switching it on again does not bring it back. Real
  // counts on to 30 though its object is inactive, since a task needs only its component.
  EXPECT_THAT((std::array{game.number, real.number, timer.number}), ElementsAre(10, 30, 10));
  EXPECT_FALSE(routine);
  real.destroy_now();
  EXPECT_FALSE(task);
}

TEST_F(Runtime, InTheBackgroundTheSceneStandsStillWhileTasksOnWallTimeGoOn) {
  load(
      "objects: [{name: Game, Widget: }, {name: Real, Widget: }, {name: Wall, Widget: }, {name: P, Probe: "
      "}]");
  Widget& game = widget("Game");
  Widget& real = widget("Real");
  Widget& wall = widget("Wall");
  game.start_routine(game.count_in(game_seconds));
  real.start_task(real.count_in(real_seconds));
  wall.start_task(wall.count_in(wall_seconds));
  seconds(0.5);
  notes();
  const double game_time = app_clock().game_time();
  const double real_time = app_clock().real_time();

  lifecycle().set_in_background(true);
  world().main_thread().post([] { note("handed over"); });
  seconds(3);
  EXPECT_THAT(notes(), ElementsAre("paused", "handed over"));
  EXPECT_EQ(app_clock().game_time(), game_time);
  EXPECT_EQ(app_clock().real_time(), real_time);
  // Half a second gave 5 to each; the three seconds in the background add 30 to the wall counter
  // alone.
  EXPECT_THAT((std::array{game.number, real.number, wall.number}), ElementsAre(5, 5, 35));

  lifecycle().set_in_background(false);
  seconds(0.5);
  // As if the three seconds had not been.
  EXPECT_THAT((std::array{game.number, real.number, wall.number}), ElementsAre(10, 10, 40));
}

// Belongs to no component itself, so its fate hangs on the slow_number() it awaits. With a null
// Ref the arrow throws, and the failure is logged without an object's name.
Task ask(Ref<Widget> widget) { note(std::to_string(co_await widget->slow_number())); }

TEST_F(Runtime, NoCoroutineIsResumedInsideADestroyedComponent) {
  load("objects: [{name: A, Widget: {number: 4}}, {name: B, Widget: }]");
  detach(ask(widget("A")));
  // B destroys itself a frame later, well inside the 0.1 seconds that slow_number() waits. This
  // ask() ends along with it, with neither a note nor an error, and its handle turns false.
  const Running doomed = detach(ask(widget("B")));
  widget("B").start_routine(widget("B").leave());
  detach(ask(nullptr));
  seconds(1);
  EXPECT_THAT(notes(), ElementsAre("still running", "4"));
  EXPECT_FALSE(doomed);
  EXPECT_EQ(logged.take_errors(), "a missing Widget was used\n");
}

// Each wake resumes the first of those still waiting, after the call that woke it: a destructor may wake.
TEST_F(Runtime, AWaitingListWakesOneWaiterAtATimeInTheOrderTheyCame) {
  load("objects: [{name: A, Widget: }, {name: B, Widget: }, {name: C, Widget: }, {name: D, Widget: }]");
  WaitingList list;
  std::map<std::string, Running> waiters;
  const auto wait = [&](const char* name) {
    waiters[name] = widget(name).start_task(widget(name).wait_in(&list));
  };
  for (const char* name : {"A", "B", "C", "D"}) wait(name);
  seconds(1);
  EXPECT_THAT(notes(), IsEmpty());
  EXPECT_TRUE(list.wake_first());
  EXPECT_THAT(notes(), IsEmpty()) << "woken inside the call";
  frames();
  EXPECT_THAT(notes(), ElementsAre("A woken"));

  // B's component is destroyed while it waits, and C's coroutine stopped: the next wake goes to D.
  object("B").destroy();
  waiters["C"].stop();
  // destroy() takes effect only as a frame passes, so one has to pass before the wake, or B would
  // still be first in line.
  frames();
  EXPECT_TRUE(list.wake_first());
  frames(2);
  EXPECT_THAT(notes(), ElementsAre("D woken"));
  EXPECT_FALSE(list.wake_first()) << "none waits";

  // One destroyed after its wake, before it resumes, takes the wake with it.
  wait("A");
  wait("C");
  EXPECT_TRUE(list.wake_first());
  object("A").destroy_now();
  frames(2);
  EXPECT_THAT(notes(), IsEmpty());
  EXPECT_FALSE(waiters["A"]);
  // C still waits when the list ends.
}

TEST_F(Runtime, LoadsCanBeHeldAddedAndSurvived) {
  // The quotes, the blank line, the Windows line ends and the leading space must all be seen
  // through for Two to come directly after One, as build_index + 1 expects.
  content.write("BuildSettings.txt", "\"One\r\n\r\n 'Two'\r\n\"");
  content.write("scenes/Two.yaml", "objects: [{name: Second}]");
  content.write("workshop/Extra.yaml", "objects: [{name: Third}]");
  load("objects: [{name: First, children: [{name: Kept}]}]", "One");
  scenes().keep_across_loads(object("Kept"));

  const auto held = scenes().load_async(scenes().active().build_index + 1);
  held->allow_activation = false;
  frames(5);
  EXPECT_EQ(held->progress(), SceneLoad::kReady);
  EXPECT_FALSE(find_object("Second"));
  held->allow_activation = true;
  // Asked for while Two is still pending: Third must outlast the change to Two, and the failed
  // load of Nowhere must hold up neither.
  scenes().load("Extra", LoadMode::additive);
  const auto lost = scenes().load_async("Nowhere");
  frames();
  EXPECT_TRUE(held->is_done());
  EXPECT_TRUE(lost->failed());
  EXPECT_THAT(logged.take_errors(), HasSubstr("there is no scene \"Nowhere\""));
  EXPECT_EQ(scenes().active().name, "Two");
  EXPECT_FALSE(find_object("First"));
  EXPECT_TRUE(find_object("Second") && find_object("Third") && find_object("Kept"));
}

TEST_F(Runtime, AHandlerCanRefuseToQuit) {
  load("objects: [{name: A, Widget: , Probe: {enabled: false}}]");
  notes();
  // Refuses the first request, when number becomes 1, and lets the second through at 2. The Probe
  // is disabled, yet it hears the pause and the quit.
  lifecycle().add_quit_handler(widget("A"), [] { return ++widget("A").number > 1; });
  lifecycle().set_in_background(true);
  lifecycle().request_quit();
  frames();
  EXPECT_FALSE(lifecycle().has_quit());
  lifecycle().back_key_leaves_app = true;
  lifecycle().press_back_key();
  frames();
  EXPECT_TRUE(lifecycle().has_quit());
  EXPECT_THAT(notes(), ElementsAre("paused", "quit"));
}

TEST_F(Runtime, RectanglesFollowTheirAnchorsAndKeepTheirPlaceWhenMoved) {
  load(R"(
objects:
  - name: Page
    scale: 2
    rect: {anchor: bottom_left, size: [400, 200]}
    children:
      - {name: Bar, rect: {anchor: fill_top, size: [0, 50], margin: 10}}
      - {name: Corner, rect: {anchor: bottom_right, position: [-5, 5], size: 20}})");
  // Page is 400 by 200 at scale 2, so 800 by 400 in the world. Bar lies along its top, 10 in from
  // either side: 10 to 390 across and 150 to 200 up, then doubled.
  EXPECT_EQ(object("Bar").rect().world_bounds(), (Rect{{20, 300}, {780, 400}}));
  object("Page").rect().set_size({500, 200});
  // With Page 500 wide, Corner's right edge is at 500 - 5 = 495 and its left edge 20 before that;
  // doubled, 950 to 990. Upwards, 5 to 25 becomes 10 to 50.
  const Rect corner{{950, 10}, {990, 50}};
  EXPECT_EQ(object("Corner").rect().world_bounds(), corner);
  object("Corner").set_parent(object("Bar"));
  EXPECT_EQ(object("Corner").rect().world_bounds(), corner);
  EXPECT_ANY_THROW(object("Page").set_parent(object("Corner")));
}

TEST_F(Runtime, TweensRunOnGameTimeAndCanBeKilled) {
  load("objects: [{name: A, position: [5, 0, 0]}]");
  Tween::rotate(object("A"), {0, 0, 270}, 1).on_complete([] { note("turned"); });
  Tween::shake(object("A"), 1, {.strength = 3});
  seconds(0.45);
  // The turn takes the short way, from 360 down to 270; on the long way up from 0 it would still
  // be below 270.
  EXPECT_GT(to_euler(object("A").rotation()).z, 270);
  EXPECT_NE(object("A").position(), Vec3(5, 0, 0));
  app_clock().time_scale = 0;
  seconds(2);
  EXPECT_THAT(notes(), IsEmpty());
  app_clock().time_scale = 1;
  // 0.45 and 0.6 seconds pass the end of both tweens, as the two frozen seconds do not count. The
  // shake must give back the exact position.
  seconds(0.6);
  EXPECT_NEAR(to_euler(object("A").rotation()).z, 270, 0.01);
  EXPECT_EQ(object("A").position(), Vec3(5, 0, 0));

  Tween::rotate(object("A"), {}, 1).on_complete([] { note("never"); }).on_kill([] { note("killed"); });
  Tween::kill_all(object("A"));
  seconds(2);
  EXPECT_THAT(notes(), ElementsAre("turned", "killed"));
}

}  // namespace
}  // namespace rilobix
