/*
 * Drives the save system against real files in a temporary home and checks what remains on disk
 * after saves that succeed, fail, are killed, are refused or overlap. Faults enter in two ways:
 * entries of the process-wide table from files::system_calls() are swapped for ones that fail,
 * kill or wait, or the data folder itself is made to refuse writes. The fixture puts the real
 * table back after each test. Many checks decode the file directly, because LoadDataByName may
 * answer from a copy still held in memory. Answers are counted from a starting value, so each
 * expected sum shows which copy was written.
 */
#include "core/save/save_system.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "core/core_state.h"
#include "core/learner/player.h"
#include "core/save/photo_loading.h"
#include "core/save/photo_owner.h"
#include "core/save/profile_codec.h"
#include "core/save/stored_profiles.h"
#include "engine/base/files.h"
#include "engine/base/settings.h"
#include "engine/render/bitmap.h"
#include "engine/scene/lifecycle.h"
#include "support/ordinary_user.h"
#include "support/scene_fixture.h"
#include "support/scripted_device.h"

namespace rilobix {
namespace {

namespace fs = std::filesystem;
using namespace SaveSystem;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

class Saves : public SceneTest {
 protected:
  // player() dereferences Player::self() without a check, so the scene must hold a Player before a
  // test body runs.
  Saves() { load("objects: [{name: Player, Player: }]"); }
  // The table outlives the test, so a swapped entry left in it would reach the tests that follow.
  // The member real_calls is still alive here, since members are destroyed after this body.
  ~Saves() override { files::system_calls() = real_calls; }

  static Player& player() { return *Player::self(); }
  // The bytes are the same whatever the name, so two stored samples differ only in their file
  // names. fs::copy throws when the target exists, so a test can store each name once.
  static void store_sample_as(const std::string& name) {
    fs::copy(repository_path("tests/data/profiles/Zoé.rilobix"), save_file(name));
  }
  // Léo's record names a picture that is not the one his name gives.
  void store_zoe_and_leo() {
    store_sample_as("Zoé");
    UserData leo = *LoadDataByName("Zoé");
    leo.playerName = "Léo";
    leo.photo_de_Profil = home.write("profiles/chat.png", "x").string();
    SaveUserData(leo);
  }
  // Hidden entries are included, which is how temporary files left by a save show up. The order of
  // a directory_iterator is unspecified, so compare exact lists only when one entry is expected.
  static std::vector<std::string> entries_of(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    return names;
  }
  static std::vector<std::string> files_in_data_folder() { return entries_of(folders().data()); }

  // Copied while the fixture is constructed, before a test body can swap an entry. The sabotage
  // and the gate forward to this copy.
  const files::SystemCalls real_calls = files::system_calls();
};

// The task is taken by value so that it lives in the coroutine's own frame. The bool behind the
// pointer must outlive the coroutine, so callers run frames before the variable goes out of scope.
Task take_outcome(TaskOf<bool> saving, bool* saved) { *saved = co_await std::move(saving); }

TEST_F(Saves, ALearnerComesBackWithTheSameTreeAndAFreshInterval) {
  EXPECT_TRUE(logged.contains("there is no saved files"));
  player().playerName = "Léa B.";
  player().SaveAndResetScoreEval(player(), "M1", "L1", "M1_L1_Q1 Qcm", 5);
  player().reponse(true, player(), "M1", "L1", "M1_L1_Q1 Qcm");
  player().SauverValeurScoreLesson(player(), "M1", "L1");
  ASSERT_TRUE(SavePlayer());

  player().reset();
  // Time passes between the save and the load, so a start date kept from before the wait would
  // differ from the clock's now. The check on tempStartDate thus proves that the load opens a new
  // interval.
  seconds(5);
  ASSERT_TRUE(player().LoadPlayerByName("Léa B."));
  const auto stored = player().find_module("M1");
  EXPECT_EQ(stored->historiqueLesson.at(0).second, stored->lessons.at(0));
  EXPECT_EQ(player().GetScore(player(), "M1", "L1", "M1_L1_Q1 Qcm"), 1);
  EXPECT_TRUE(player().sessions.absent());
  EXPECT_EQ(player().collector->currentLessonHist->tempStartDate, app_clock().now());
  EXPECT_TRUE(LoadDataByName("")->color.absent());
}

// Makes the nth system call of a save fail, or kill the process.
struct Sabotage {
  // The replacement calls capture nothing, so what they need is kept in static members. That
  // allows one sabotage at a time in a process.
  static inline int calls_left = 0;
  static inline bool kills = false;
  static inline files::SystemCalls real;

  // Counts down and strikes when the counter reaches zero: armed with 3, it goes 2, 1, 0 and hits
  // the third call. Later calls take it below zero and pass, so the clean-up after a failure works
  // with real calls.
  static bool strikes() {
    if (--calls_left != 0) return false;
    // SIGKILL cannot be caught, so no destructor or clean-up runs, as in a sudden end of the
    // process.
    if (kills) raise(SIGKILL);
    // ENOSPC gives the "No space left" text that the failure test looks for in the log.
    errno = ENOSPC;
    return true;
  }

  // Each arming restarts the count, so it has to be repeated before each save that is to be
  // struck.
  static void arm(const files::SystemCalls& real_calls, int call, bool kill) {
    real = real_calls;
    calls_left = call;
    kills = kill;
    // A struck create, write, sync or rename does not reach the system at all. A close is really
    // done first and only then reported as failed, so that a failed step leaves no descriptor
    // open.
    files::system_calls() = {
        [](char* name) { return strikes() ? -1 : real.create(name); },
        [](int file, const void* bytes, std::size_t size) {
          // At most 6000 bytes are accepted at a time, so a longer profile needs several writes.
          // The saver must go on after a short write, and each piece is one more step at which to
          // strike.
          return strikes() ? -1 : real.write(file, bytes, std::min<std::size_t>(size, 6000));
        },
        [](int file) { return strikes() ? -1 : real.sync(file); },
        [](int file) { return real.close(file) != 0 || strikes() ? -1 : 0; },
        [](const char* from, const char* to) { return strikes() ? -1 : real.rename(from, to); }};
  }
};

TEST_F(Saves, AFailureAtAnyStepLeavesThePreviousFileWhole) {
  store_sample_as("Zoé");
  player().LoadPlayerByName("Zoé");
  const std::string before = files::read(save_file("Zoé"));
  // Gives the new save a value of its own, so the last check can tell the new file from the old
  // one.
  player().currentTimeline = 99;
  int step = 1;
  // Step 1 fails the first call, step 2 the second, and so on, until the count is beyond the calls
  // that a save makes and SavePlayer succeeds. No fixed number of steps is needed.
  for (Sabotage::arm(real_calls, step, false); !SavePlayer(); Sabotage::arm(real_calls, ++step, false)) {
    EXPECT_THAT(logged.take_errors(), HasSubstr("No space left"));
    ASSERT_EQ(files::read(save_file("Zoé")), before) << step;
    // The temporary file of the failed save must be gone too, not merely the old profile intact.
    EXPECT_THAT(files_in_data_folder(), ElementsAre("Zoé.rilobix"));
  }
  // The loop stops at the first step that goes through, so a value above 6 means that at least six
  // steps failed in turn. It guards against a save that bypasses the table and succeeds at once.
  EXPECT_GT(step, 6);
  EXPECT_EQ(LoadDataByName("Zoé")->currentTimeline, 99);
}

// Each save is made by a child of its own, without the app, which the parent ends first: the child makes its
// own state, and with it the writers' thread, where the kill strikes.
TEST_F(Saves, AKillAtAnyStepLeavesAWholeFile) {
  store_sample_as("Zoé");
  player().LoadPlayerByName("Zoé");
  // The exchange keeps the stored timeline in before and gives the live player 99, so either
  // outcome can be recognised in the file.
  const int before = std::exchange(player().currentTimeline, 99);
  // The record and the folder's path are copied out while the app is alive, since both are needed
  // after it has ended.
  const UserData changed(player());
  const fs::path data = folders().data();
  // fork copies only the calling thread. A writers' thread of the parent would be missing in the
  // child, and a save there would have nobody to write it.
  app.reset();
  for (int step = 1;; ++step) {
    const pid_t saver = fork();
    if (saver == 0) {
      const Installed<CoreState> state;
      folders().home = home.path();
      Sabotage::arm(real_calls, step, true);
      // _exit leaves without running the destructors and exit handlers that the child inherited
      // from the test, which would otherwise act on the parent's home folder.
      _exit(SaveUserData(changed) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(saver, &status, 0), saver);
    UserData stored;
    ASSERT_NO_THROW(stored = decode_profile(files::read(data / "Zoé.rilobix"))) << step;
    // A strike on the rename comes before the real call, so a killed child must leave the old
    // timeline. This also demands that no call of the table comes after the rename: a kill there
    // would leave 99 and fail the check.
    EXPECT_EQ(stored.currentTimeline, WIFSIGNALED(status) ? before : 99) << step;
    // A child that was not killed made fewer calls than step, so each earlier call has had its
    // turn.
    if (!WIFSIGNALED(status)) break;
  }
  EXPECT_THAT(entries_of(data), Contains(StartsWith(".writing-"))) << "what the kills left";
  restart();
  EXPECT_THAT(entries_of(data), ElementsAre("Zoé.rilobix")) << "the next start clears up";
}

// A way for the data folder to refuse writes for real, and to take them again.
struct RefusingDisk {
  const char* name;
  // The disk is null for a row that sets on_its_own_file_system to false, so such a row may use
  // the path alone.
  void (*refuse)(FullFileSystem* disk, const fs::path& data);
  void (*mend)(FullFileSystem* disk, const fs::path& data);
  bool on_its_own_file_system = true;  // the data folder leads to a file system of its own
  bool needs_a_plain_user = false;     // root writes in a read-only folder all the same
};
// Found by the test framework through the argument's type. Without it a failing case would be
// shown as raw bytes instead of by name.
void PrintTo(const RefusingDisk& disk, std::ostream* out) { *out << disk.name; }

constexpr std::uintmax_t kRoom = 256 * 1024;

// The += appends to the last name without a separator, so "profiles" becomes "profiles.away"
// beside it. Both names share one parent, and the rename moves no contents.
fs::path away(const fs::path& data) { return fs::path(data) += ".away"; }

const RefusingDisk kRefusingDisks[] = {
    {"Full", [](FullFileSystem* disk, const fs::path&) { disk->leave_room(0); },
     [](FullFileSystem* disk, const fs::path&) { disk->leave_room(kRoom); }},
    {"ReadOnly", [](FullFileSystem* disk, const fs::path&) { disk->set_read_only(true); },
     [](FullFileSystem* disk, const fs::path&) { disk->set_read_only(false); }},
    {"ReadOnlyToItsOwner",
     [](FullFileSystem*, const fs::path& data) {
       // With read and execute the folder can still be listed and its files read, but an ordinary
       // user can neither create, rename nor remove an entry in it.
       fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
     },
     [](FullFileSystem*, const fs::path& data) { fs::permissions(data, fs::perms::owner_all); }, false, true},
    {"Removed", [](FullFileSystem*, const fs::path& data) { fs::rename(data, away(data)); },
     [](FullFileSystem*, const fs::path& data) { fs::rename(away(data), data); }, false},
};

// Each test here runs once for each row of kRefusingDisks, so its expectations must hold for a
// full disk, a read-only one, a locked folder and a missing folder alike.
class SavesOnARefusingDisk : public Saves, public testing::WithParamInterface<RefusingDisk> {
 protected:
  // In the file itself, not in what is held of it.
  static int right_answers_on_disk() {
    const auto question = decode_profile(files::read(save_file("Zoé"))).find_eval("M1", "L1", kQuestion);
    return question ? question->totalNumberOfCorrectAnswers : 0;
  }
  static void answer() { player().reponse(true, player(), "M1", "L1", kQuestion); }
  static std::vector<std::string> listed() {
    std::vector<std::string> names;
    for (const auto& user : StoredProfiles::FindUsers()) names.push_back(user->playerName);
    return names;
  }
  void quit() {
    // The request takes effect while frames run, so the quit is checked only after them.
    lifecycle().request_quit();
    frames();
    ASSERT_TRUE(lifecycle().has_quit());
  }

  // Zoé is loaded, with one answer saved. False when the disk cannot be made to refuse here.
  bool start_with_zoe() {
    scripted_device();
    if (GetParam().on_its_own_file_system) {
      // The disk has to be in place before the sample is stored, so that the profile lies on the
      // file system that will refuse.
      if (!disk.emplace(kRoom).holds(data)) return false;
    }
    store_sample_as("Zoé");
    if (!player().LoadPlayerByName("Zoé")) return false;
    answer();
    // Minus one marks a first save that failed, and keeps it apart from a profile with zero right
    // answers.
    saved = SavePlayer() ? right_answers_on_disk() : -1;
    return saved >= 0;
  }
  void refuse() { GetParam().refuse(disk ? &*disk : nullptr, data); }
  void mend() { GetParam().mend(disk ? &*disk : nullptr, data); }

  static constexpr const char* kQuestion = "M1_L1_Q1 Qcm";
  const fs::path data = folders().data();
  std::optional<FullFileSystem> disk;
  int saved = 0;  // Zoé's right answers in her file at the start
};

// A macro, because both the return and GTEST_SKIP leave the function they stand in, and from a
// helper they would not end the test. A row without a disk has no why_not() to ask, hence the
// fixed text.
#define START_WITH_ZOE()                                                  \
  if (GetParam().needs_a_plain_user && ran_as_an_ordinary_user()) return; \
  if (!start_with_zoe()) GTEST_SKIP() << (disk ? disk->why_not() : "Zoé cannot be saved")

TEST_P(SavesOnARefusingDisk, TellTheLearnerOnceAndKeepTheAnswersForTheNextSaveAndTheQuit) {
  START_WITH_ZOE();
  const std::vector<std::string>& toasts = scripted_device().toasts;
  const std::string before = files::read(save_file("Zoé"));

  refuse();
  answer();
  EXPECT_FALSE(SavePlayer());
  answer();
  EXPECT_FALSE(SavePlayer());
  EXPECT_TRUE(player().LoadPlayerByName("")) << "as a timeline lesson does at its start";
  frames();
  EXPECT_EQ(toasts.size(), 1u) << "once while the saves fail";
  mend();
  // Compared after the mending, because in the "Removed" case the file is not at this path while
  // the disk refuses.
  EXPECT_EQ(files::read(save_file("Zoé")), before);
  EXPECT_THAT(files_in_data_folder(), testing::Contains("Zoé.rilobix"));
  EXPECT_TRUE(SavePlayer());
  // The answers given before the first and the second refused save are both in the live player, so
  // one successful save brings the file from saved to saved + 2.
  EXPECT_EQ(right_answers_on_disk(), saved + 2);

  refuse();
  answer();
  EXPECT_FALSE(SavePlayer());
  frames();
  EXPECT_EQ(toasts.size(), 2u) << "again, after a save that went through";
  // This answer comes after the last refused save, so no held copy has it. The quit reaches saved
  // + 4 only if it saves the live player and not just what was refused.
  answer();
  mend();
  quit();
  EXPECT_EQ(right_answers_on_disk(), saved + 4) << "the quit saves the learner, and what the disk refused";
  EXPECT_THAT(logged.take_errors(), testing::Not(testing::IsEmpty()));
}

// Nobody else's save tells the learner, and the quit writes the copies that the disk refused, also of a
// learner who is no longer the live one.
TEST_P(SavesOnARefusingDisk, TheQuitWritesWhatTheDiskRefusedOfALearnerWhoLeft) {
  START_WITH_ZOE();
  refuse();
  answer();
  EXPECT_FALSE(SavePlayer());
  player().reset();  // as a sign-up begins
  // Read from the held copy, since the file lacks the last answer. Saving it under another name
  // gives a refused write that belongs to somebody other than the live learner.
  UserData other = *LoadDataByName("Zoé");
  other.playerName = "Léo";
  EXPECT_FALSE(SaveUserData(other));
  frames();
  EXPECT_EQ(scripted_device().toasts.size(), 1u);
  mend();
  quit();
  EXPECT_EQ(right_answers_on_disk(), saved + 1);
  EXPECT_TRUE(LoadDataByName("Léo"));
  logged.take_errors();
}

// An upload's write of a profile, off the main thread, that the disk refuses: held like a learner's, told to
// nobody, read in the place of the file and written at the quit.
TEST_P(SavesOnARefusingDisk, AWriteWhileFramesGoOnThatTheDiskRefusesIsKeptForTheQuit) {
  START_WITH_ZOE();
  player().reset();
  UserData marked = *LoadDataByName("Zoé");
  marked.currentTimeline = 7;
  refuse();
  // Starts as true, so the later check proves that the task really delivered a false. This local
  // hides the fixture's count of the same name.
  bool saved = true;
  detach(take_outcome(save_in_background(marked), &saved));
  frames(2);
  EXPECT_FALSE(saved);
  EXPECT_TRUE(holds_unwritten("Zoé"));
  EXPECT_FALSE(is_written("Zoé"));
  EXPECT_EQ(LoadDataByName("Zoé")->currentTimeline, 7);
  EXPECT_TRUE(scripted_device().toasts.empty());
  mend();
  quit();
  EXPECT_EQ(decode_profile(files::read(save_file("Zoé"))).currentTimeline, 7);
  logged.take_errors();
}

// A photo that only the refused copy of another's profile names is not the learner's own to remove.
TEST_P(SavesOnARefusingDisk, APhotoThatARefusedCopyNamesIsAnothers) {
  START_WITH_ZOE();
  // The photo must be written before the disk refuses, as it lies in the data folder itself.
  const fs::path photo = home.write("profiles/chat.png", "x");
  UserData leo = *LoadDataByName("Zoé");
  leo.playerName = "Léo";
  leo.photo_de_Profil = photo.string();
  refuse();
  player().reset();
  // Léo now has no file at all, so his claim on the photo can be found only by looking through the
  // held copies.
  EXPECT_FALSE(SaveUserData(leo));
  EXPECT_NE(photo_owner("Zoé", photo), PhotoOwner::profile);
  mend();
  logged.take_errors();
}

// A profile whose saves the disk refused is as much there as one on disk: it is listed, its name is taken,
// and a deletion takes it for good.
TEST_P(SavesOnARefusingDisk, AProfileThatOnlyMemoryHoldsIsListedTakenAndDeletable) {
  START_WITH_ZOE();
  refuse();
  player().reset();
  player().playerName = "Nina";
  // Nina's two answers, each followed by a refused save, must both be in the held copy: the count
  // of 2 after loading shows that the second refusal replaced the first copy.
  answer();
  EXPECT_FALSE(SavePlayer());
  answer();
  EXPECT_FALSE(SavePlayer());
  EXPECT_THAT(logged.take_errors(), testing::Not(HasSubstr("not overwritten"))) << "her own name";
  EXPECT_THAT(listed(), testing::Contains("Nina"));
  EXPECT_TRUE(is_taken("Nina"));

  player().reset();
  // The same name after a reset is another learner, so her save is turned down as an overwrite,
  // though the name exists in memory alone.
  player().playerName = "Nina";  // a new sign-up of the same name
  EXPECT_FALSE(SavePlayer());
  EXPECT_THAT(logged.take_errors(), HasSubstr("not overwritten"));
  ASSERT_TRUE(player().LoadPlayerByName("Nina"));
  const auto question = player().find_eval("M1", "L1", kQuestion);
  ASSERT_TRUE(question);
  EXPECT_EQ(question->totalNumberOfCorrectAnswers, 2);

  for (const auto& user : StoredProfiles::FindUsers())
    if (user->playerName == "Nina") StoredProfiles::Delete(*user);
  EXPECT_THAT(listed(), testing::Not(testing::Contains("Nina")));
  EXPECT_FALSE(is_taken("Nina"));
  mend();
  // Zoé becomes the live player before the quit. Otherwise the quit would save Nina, who was
  // loaded above, and her name would be stored again.
  ASSERT_TRUE(player().LoadPlayerByName("Zoé"));
  EXPECT_TRUE(SavePlayer());
  quit();
  EXPECT_THAT(stored_names(), ElementsAre("Zoé")) << "the deleted copy does not come back";
}

// A learner who signs up with the name of one deleted in this run hears of a refused save too.
TEST_P(SavesOnARefusingDisk, ANewLearnerOfADeletedNameIsToldToo) {
  START_WITH_ZOE();
  const std::vector<std::string>& toasts = scripted_device().toasts;
  refuse();
  for (int learner = 1; learner <= 2; ++learner) {
    player().reset();
    player().playerName = "Nina";
    EXPECT_FALSE(SavePlayer());
    frames();
    EXPECT_EQ(toasts.size(), static_cast<std::size_t>(learner));
    // The deletion drops the held copy and the record that its learner was told. The next round
    // then starts afresh: one toast after the first Nina, two after the second.
    DeletePlayerByName("Nina");
  }
  logged.take_errors();
}

// A deletion that the disk refuses (a read-only one) leaves the profile listed, and then with the answers
// that the disk refused before, not with its older file.
TEST_P(SavesOnARefusingDisk, ADeletionThatTheDiskRefusesLosesNothing) {
  START_WITH_ZOE();
  refuse();
  answer();
  EXPECT_FALSE(SavePlayer());
  player().reset();  // as the learner leaves for the chooser
  bool deleted = true;
  for (const auto& user : StoredProfiles::FindUsers()) {
    // Caught for each user, so a refused deletion fails neither the loop nor the test; it only
    // notes which way this disk went.
    try {
      if (user->playerName == "Zoé") StoredProfiles::Delete(*user);
    } catch (const std::exception&) {
      deleted = false;
    }
  }
  logged.take_errors();
  // Either outcome is accepted, as it depends on how the disk refuses, but the list must agree
  // with it: Zoé is gone if the deletion worked and listed if it threw.
  EXPECT_EQ(testing::Value(listed(), testing::Contains("Zoé")), !deleted);
  if (deleted) return;
  mend();
  quit();
  // The live player was reset, so this answer can come only from the copy held since the refused
  // save.
  EXPECT_EQ(right_answers_on_disk(), saved + 1);
}

TEST_F(Saves, ALearnerLeftWhileTheDiskIsFullKeepsTheAnswersForWhenThereIsRoom) {
  FullFileSystem disk(kRoom);
  if (!disk.holds(folders().data())) GTEST_SKIP() << disk.why_not();
  store_sample_as("Zoé");
  store_sample_as("Léo");
  ASSERT_TRUE(player().LoadPlayerByName("Zoé"));
  constexpr const char* kQuestion = "M1_L1_Q1 Qcm";
  const auto right_answers = [](const UserData& user) {
    const auto question = user.find_eval("M1", "L1", kQuestion);
    return question ? question->totalNumberOfCorrectAnswers : 0;
  };
  const auto on_disk = [] { return decode_profile(files::read(save_file("Zoé"))); };
  const int saved = right_answers(on_disk());

  disk.leave_room(0);
  player().reponse(true, player(), "M1", "L1", kQuestion);
  player().reponse(true, player(), "M1", "L1", kQuestion);
  EXPECT_FALSE(SavePlayer());
  // Given after the refused save, so the held copy has two new answers and the live player three.
  // Loading Léo must bring Zoé's copy up to date, or the third is lost and the checks find saved +
  // 2.
  player().reponse(true, player(), "M1", "L1", kQuestion);
  ASSERT_TRUE(player().LoadPlayerByName("Léo")) << "another learner takes the device";
  EXPECT_EQ(right_answers(on_disk()), saved);
  EXPECT_EQ(right_answers(*LoadDataByName("Zoé")), saved + 3) << "read as she left it";
  disk.leave_room(kRoom);
  // This saves Léo, the live player. Zoé's held copy has to go to disk along with it.
  EXPECT_TRUE(SavePlayer());
  EXPECT_EQ(right_answers(on_disk()), saved + 3) << "written with the next save that goes through";
  ASSERT_TRUE(player().LoadPlayerByName("Zoé"));
  EXPECT_EQ(right_answers(UserData(player())), saved + 3);
  logged.take_errors();
}

// The row's name becomes part of the test's name, so it must be unique and made of ASCII letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Disks, SavesOnARefusingDisk, testing::ValuesIn(kRefusingDisks),
                         [](const auto& info) { return info.param.name; });

// A refused copy that cannot be written for a reason of its own (a folder now stands in its file's place)
// holds back none of the others.
TEST_F(Saves, ACopyThatCannotBeWrittenHoldsBackNoOther) {
  FullFileSystem disk(kRoom);
  if (!disk.holds(folders().data())) GTEST_SKIP() << disk.why_not();
  disk.leave_room(0);
  for (const char* name : {"Ana", "Bix"}) {
    UserData learner;
    learner.playerName = name;
    EXPECT_FALSE(SaveUserData(learner));
  }
  disk.leave_room(kRoom);
  // A file cannot be renamed over a folder, so Ana's write goes on failing although there is room
  // again, while nothing stands in the way of Bix's.
  fs::create_directory(save_file("Ana"));
  write_unwritten();
  EXPECT_TRUE(fs::is_regular_file(save_file("Bix")));
  EXPECT_TRUE(holds_unwritten("Ana")) << "kept for a later try";
  logged.take_errors();
}

// Holds the writes at their first sync until it is let go, and notes each file that a write puts in place,
// with the timeline that it holds.
struct HeldWrites {
  static inline files::SystemCalls real;
  // The flags are atomic because the writers' thread and the test share them without the mutex,
  // which guards the list of renames.
  static inline std::atomic<bool> held = false;
  static inline std::atomic<bool> at_the_gate = false;
  static inline std::mutex mutex;
  static inline std::vector<std::pair<std::string, int>> renamed;

  // Call it with no write in progress, since the list is cleared and the table changed without a
  // lock. Only sync and rename are replaced, so a held write has already put its bytes in a
  // temporary file.
  static void arm(const files::SystemCalls& real_calls) {
    real = real_calls;
    held = true;
    at_the_gate = false;
    renamed.clear();
    files::system_calls().sync = [](int file) {
      // Raised before the wait begins, so the test can tell that a write has left the queue and is
      // under way. Once held is false, this sync and the later ones pass.
      at_the_gate = true;
      while (held) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return real.sync(file);
    };
    files::system_calls().rename = [](const char* from, const char* to) {
      // Read from the source name before the rename, while the file still has the exact content of
      // this write.
      const int timeline = decode_profile(files::read(from)).currentTimeline;
      const std::scoped_lock lock(mutex);
      renamed.emplace_back(fs::path(to).stem(), timeline);
      return real.rename(from, to);
    };
  }
};

struct AskedSave {
  std::string name;
  int timeline;
  bool waits = false;  // as the learner's saves do
};
struct WritesCase {
  const char* what;
  std::vector<AskedSave> asked;  // while the first write is held
  std::vector<std::pair<std::string, int>> written;
};

// Each save is written in the order asked; one asked while an older copy of the same profile waits takes its
// place, and meanwhile every reader sees the newest copy asked.
TEST_F(Saves, WritesGoInTheOrderAskedAndTheNewestCopyOfAProfileWins) {
  // In the second case Ana 1 is held at the gate while Ana 2 and Bix 1 wait. Ana 3 then takes the
  // waiting Ana 2's place rather than joining the end, so the files appear as Ana 1, Ana 3, Bix 1.
  const WritesCase cases[] = {
      {"each profile in turn", {{"Ana", 1}, {"Bix", 1}, {"Ana", 2}}, {{"Ana", 1}, {"Bix", 1}, {"Ana", 2}}},
      {"a newer copy takes the place of one that waits",
       {{"Ana", 1}, {"Ana", 2}, {"Bix", 1}, {"Ana", 3}},
       {{"Ana", 1}, {"Ana", 3}, {"Bix", 1}}},
      {"a learner's save after an upload's is the one kept",
       {{"Ana", 1}, {"Ana", 2}, {"Ana", 3, true}},
       {{"Ana", 1}, {"Ana", 3}}},
      {"an upload's after a learner's wins as well",
       {{"Ana", 1, true}, {"Ana", 2}},
       {{"Ana", 1}, {"Ana", 2}}},
  };
  for (const WritesCase& each : cases) {
    SCOPED_TRACE(each.what);
    for (const char* name : {"Ana", "Bix"}) {
      UserData learner;
      learner.playerName = name;
      // SaveUserData waits for its write, so these first saves must be finished before the gate is
      // shut, or the test would hang here.
      ASSERT_TRUE(SaveUserData(learner));
    }
    HeldWrites::arm(real_calls);
    std::vector<TaskOf<bool>> saving;
    for (const AskedSave& asked : each.asked) {
      UserData copy = *LoadDataByName(asked.name);
      copy.currentTimeline = asked.timeline;
      // SaveUserData blocks this thread until its copy is written, so another thread has to open
      // the gate. The jthread is joined at the end of this block, before the next save is asked.
      if (asked.waits) {
        // The held write lets go a moment after: a waiting save comes after it.
        const std::jthread later([] {
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
          HeldWrites::held = false;
        });
        EXPECT_TRUE(SaveUserData(copy));
      } else {
        // The copy is queued by the call itself, not when the task is awaited. Were the next save
        // asked before the first had left the queue, Ana 2 could replace Ana 1 and the expected
        // first write would be missing.
        saving.push_back(save_in_background(copy));
        // The first is under way before the others are asked.
        while (!HeldWrites::at_the_gate) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      EXPECT_EQ(LoadDataByName(asked.name)->currentTimeline, asked.timeline) << "the newest asked is read";
      // Counts only while the gate is shut: after a waiting save has opened it, the write may be
      // finished or not.
      EXPECT_FALSE(is_written(asked.name) && HeldWrites::held);
    }
    HeldWrites::held = false;
    // A vector of bool has no addressable elements, and each task needs a pointer to its own
    // result. The deque is sized beforehand, so the pointers stay valid.
    std::deque<bool> saved(saving.size(), false);
    for (std::size_t at = 0; at < saving.size(); ++at)
      detach(take_outcome(std::move(saving[at]), &saved[at]));
    frames(2);
    // A save whose copy was replaced while it waited must report success as well, since a newer
    // copy of the same profile reached the disk.
    EXPECT_THAT(saved, testing::Each(true));
    EXPECT_EQ(HeldWrites::renamed, each.written);
    // Later entries overwrite earlier ones, which leaves the final timeline of each profile: in
    // the second case Ana has 3 and Bix has 1.
    std::map<std::string, int> last;
    for (const auto& [name, timeline] : each.written) last[name] = timeline;
    for (const auto& [name, timeline] : last) {
      EXPECT_EQ(decode_profile(files::read(save_file(name))).currentTimeline, timeline);
      EXPECT_TRUE(is_written(name));
    }
    files::system_calls() = real_calls;
  }
}

// The teardown finishes the writes still asked, and the app holds its home until they are on disk.
TEST_F(Saves, TheWritesStillAskedAreOnDiskBeforeTheAppLetsGoOfItsHome) {
  HeldWrites::arm(real_calls);
  std::vector<fs::path> files;
  for (const char* name : {"Ana", "Bix"}) {
    UserData learner;
    learner.playerName = name;
    learner.currentTimeline = 7;
    // The path is worked out now, because the check that uses it comes after the app is gone.
    files.push_back(save_file(name));
    static_cast<void>(save_in_background(learner));  // asked at the call, and left to the teardown
  }
  while (!HeldWrites::at_the_gate) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::optional<files::Lock::Outcome> lock_while_held;
  // The teardown blocks on the held write, so the lock must be tried and the gate opened from
  // another thread. The lock's path is captured by value, ahead of the teardown.
  const std::jthread later([&, lock = home.path() / kHomeLock] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    lock_while_held = files::Lock(lock).outcome();
    HeldWrites::held = false;
  });
  app.reset();
  // The outcome is stored before the gate opens, and a teardown that waits for the writes cannot
  // return until then, so the value is there to read although the thread is not yet joined.
  EXPECT_TRUE(lock_while_held == files::Lock::Outcome::taken) << "the home is held while they are written";
  for (const fs::path& file : files) EXPECT_EQ(decode_profile(files::read(file)).currentTimeline, 7) << file;
}

TEST_F(Saves, NamesThatLeaveTheFolderOrDoNotFitOrAreTheListingsAreRefused) {
  store_sample_as("Zoé");
  // The name with the zero byte is given a length of 3, as it would otherwise end after its first
  // letter.
  for (const std::string& name : std::vector<std::string>{
           "", ".", "..", "../x", "a\\b", {"a\0b", 3}, std::string(248, 'x'), ".listing"}) {
    UserData record;
    record.playerName = player().playerName = name;
    EXPECT_FALSE(SaveUserData(record));
    EXPECT_FALSE(SavePlayer());
    EXPECT_FALSE(LoadDataByName(name));
    DeleteUser(record);
    DeletePlayerByName(name);
    // The five calls above, two saves, a load and two deletions, must each log exactly one line.
    EXPECT_EQ(std::ranges::count(logged.take_errors(), '\n'), 5);
  }
  EXPECT_THAT(files_in_data_folder(), ElementsAre("Zoé.rilobix"));
  // The extension ".rilobix" takes 8 bytes, so 247 letters make a file name of 255, the usual
  // limit for one name, while the 248 refused above make 256.
  player().playerName = std::string(247, 'x');
  EXPECT_TRUE(SavePlayer());
}

TEST_F(Saves, NobodyIsSavedOverAnotherOrOverAnUnreadableFile) {
  store_sample_as("Zoé");
  store_sample_as("Copy");
  home.write("profiles/Bent.rilobix", "not a profile");
  player().LoadPlayerByName("Copy");
  // The stored bytes are the same as in Zoé's file, so the name must come from the file that was
  // loaded.
  EXPECT_EQ(player().playerName, "Copy");
  StoredProfiles::SetAsTheLastUser(player());
  EXPECT_THAT(logged.take_errors(), HasSubstr("error trying to load player #Bent : this is not a save file"));

  for (const char* name : {"Zoé", "Bent"}) {
    const std::string before = files::read(save_file(name));
    // Changing the name of a player loaded as Copy does not make the other file theirs. Bent's
    // file cannot be read, yet it must be protected just as Zoé's is.
    player().playerName = name;
    EXPECT_FALSE(SavePlayer());
    EXPECT_THAT(logged.take_errors(), HasSubstr("not overwritten"));
    EXPECT_EQ(files::read(save_file(name)), before);
  }

  player().LoadPlayerByName("Zoé");
  StoredProfiles::SetAsTheLastUser(player());
  std::vector<std::string> listed;
  for (const auto& user : StoredProfiles::FindUsers())
    listed.push_back(user->playerName + (user->latestUser ? "*" : ""));
  // The star moved from Copy to Zoé, so marking one profile clears the mark on the other. Bent is
  // left out of the list because it cannot be decoded.
  EXPECT_THAT(listed, ElementsAre("Copy", "Zoé*"));
  logged.take_errors();
}

TEST_F(Saves, DeletingTakesTheProfilesFilesAndItCannotComeBack) {
  store_sample_as("Zoé");
  const fs::path outside = home.write("outside/keep.png", "x");
  fs::permissions(home.write("profiles/Zoé/day/voice.wav", "x"), fs::perms::owner_read);
  // The deletion must remove this link itself and not follow it, or keep.png outside the data
  // folder would go with the recordings.
  fs::create_directory_symlink(outside.parent_path(), recordings_folder("Zoé") / "link");
  player().LoadPlayerByName("Zoé");
  player().photo_de_Profil = home.write("profiles/Zoé.png", "x").string();

  DeletePlayerByName(player().playerName);
  EXPECT_TRUE(fs::is_empty(folders().data()));
  EXPECT_TRUE(fs::exists(outside));
  // The live player was the deleted one, so this save shows what remains of it: an empty profile
  // named "player", and no file for Zoé.
  SavePlayer();
  EXPECT_THAT(stored_names(), ElementsAre("player"));
  EXPECT_TRUE(LoadDataByName("player")->modules.empty());
  EXPECT_FALSE(LoadDataByName("player")->globalSession);
}

TEST_F(Saves, ACraftedRecordDeletesNothingElse) {
  store_zoe_and_leo();
  const fs::path outside = home.write("outside/keep.png", "x");
  fs::create_directory_symlink(outside.parent_path(), folders().data() / "link");
  const std::vector<fs::path> others = {outside, save_file("Zoé"), folders().data() / "chat.png",
                                        home.write("profiles/Léo.png", "x"),
                                        home.write("profiles/Temporarry101.png", "x")};
  const auto all_there = [&] {
    return std::ranges::all_of(others, [](const auto& file) { return fs::exists(file); });
  };
  for (const fs::path& photo :
       {outside, folders().data() / "../outside/keep.png", folders().data() / "link/keep.png",
        save_file("Zoé"), folders().data() / "./chat.png", photo_file("Léo"), ImageFileDestination()}) {
    UserData crafted;
    // The name is itself the file name of Zoé's profile, so a deletion that removed whatever
    // stands under the profile's name would take her save.
    crafted.playerName = "Zoé.rilobix";
    crafted.photo_de_Profil = photo.string();
    DeleteUser(crafted);
    EXPECT_TRUE(all_there()) << photo;
  }
  // Here the name is that of a link to a folder outside, which a deletion by name must not empty.
  DeletePlayerByName("link");
  player().LoadPlayerByName("Zoé");
  // The live player claims a picture that goes by Léo's name. Her profile must go and the picture
  // must stay.
  player().photo_de_Profil = photo_file("Léo").string();
  DeletePlayerByName("Zoé");
  EXPECT_FALSE(is_taken("Zoé"));
  EXPECT_TRUE(fs::exists(photo_file("Léo")) && fs::exists(outside));
}

TEST_F(Saves, APictureIsAProfilesOwnOnlyInTheDataFolderAndWhenNoOtherProfileClaimsIt) {
  store_zoe_and_leo();
  home.write("profiles/Bent.rilobix", "not a profile");
  const fs::path data = folders().data();
  // A second name for the same file as Léo's picture: comparing paths alone would miss his claim
  // on it.
  fs::create_hard_link(data / "chat.png", data / "copy.png");
  fs::create_directory_symlink(home.write("outside/keep.png", "x").parent_path(), data / "link");
  fs::create_directory(data / "folder.png");
  home.write("profiles/Zoé/frame.png", "x");

  // Neither Zoé.png nor mine.JPG is created, so ownership does not require the file to exist, and
  // the extension may be in capitals. Bent.png is refused by its name alone, as Bent's record
  // cannot be read. Paths that leave the data folder through a link or ".." count as elsewhere.
  const std::tuple<const char*, fs::path, PhotoOwner> cases[] = {
      {"Zoé", data / "Zoé.png", PhotoOwner::profile},
      {"Zoé", data / "mine.JPG", PhotoOwner::profile},
      {"Léo", data / "chat.png", PhotoOwner::profile},
      {"Zoé", data / "Léo.png", PhotoOwner::other},
      {"Zoé", data / "chat.png", PhotoOwner::other},
      {"Zoé", data / "copy.png", PhotoOwner::other},
      {"Zoé", data / "Bent.png", PhotoOwner::other},
      {"", data / "Zoé.png", PhotoOwner::other},
      {"Zoé", ImageFileDestination(), PhotoOwner::other},
      {"Zoé", save_file("Zoé"), PhotoOwner::other},
      {"Zoé", data / "folder.png", PhotoOwner::other},
      {"Zoé", data / "Zoé/frame.png", PhotoOwner::other},
      {"Zoé", home.path() / "outside/keep.png", PhotoOwner::elsewhere},
      {"Zoé", data / "link/keep.png", PhotoOwner::elsewhere},
      {"Zoé", data / "../outside/keep.png", PhotoOwner::elsewhere},
  };
  for (const auto& [profile, file, owner] : cases)
    EXPECT_EQ(photo_owner(profile, file), owner) << profile << " " << file;
}

// The file is sparse, so that it takes no room, and whole in memory it would take 3 GB.
TEST_F(Saves, APhotoOfManyMegabytesIsRefusedBeforeItIsRead) {
  const fs::path photo = home.write("profiles/Zoé.png", encode_png(Bitmap(4, 4)));
  EXPECT_TRUE(load_photo(photo));
  // The start of the file is still the picture that loaded a moment ago, so only the size can
  // cause the refusal: 3 times 1024 MB is the 3072 MB in the message.
  fs::resize_file(photo, std::uintmax_t{3} << 30);
  EXPECT_FALSE(load_photo(photo));
  EXPECT_TRUE(logged.contains("Zoé.png: a picture may take 48 MB, and this one takes 3072 MB"));
}

// The files are sparse. One at the bound is read, and found to be no profile; one a byte larger is not read.
TEST_F(Saves, AProfileLargerThanAnyRealOneIsLeftUnreadWithOneWarning) {
  store_sample_as("Zoé");
  // 32 shifted by 20 bits is 33,554,432 bytes, the largest size that is still read.
  constexpr std::uintmax_t kBound = 32 << 20;
  const std::tuple<const char*, std::uintmax_t, bool> files[] = {
      {"AtTheBound", kBound, false},
      {"AByteOver", kBound + 1, true},
      {"SixGigabytes", std::uintmax_t{6} << 30, true}};
  for (const auto& [name, size, refused] : files)
    fs::resize_file(home.write(fmt::format("profiles/{}.rilobix", name), ""), size);
  // Listed twice, so that the count of one below proves that the warning is not repeated for a
  // file already reported.
  for (int listing = 0; listing < 2; ++listing) {
    std::vector<std::string> listed;
    for (const auto& user : StoredProfiles::FindUsers()) listed.push_back(user->playerName);
    EXPECT_THAT(listed, ElementsAre("Zoé"));
  }
  for (const auto& [name, size, refused] : files) {
    EXPECT_EQ(logged.count(fmt::format("{}.rilobix: a profile may take 32 MB", name)), refused ? 1 : 0)
        << name;
    EXPECT_FALSE(LoadDataByName(name));
  }
  const std::string errors = logged.take_errors();
  EXPECT_THAT(errors, HasSubstr("error trying to load player #AtTheBound"));
  EXPECT_THAT(errors, testing::Not(HasSubstr("AByteOver")));
  // The unread file still holds its name, so a new learner cannot sign up under it and replace the
  // contents.
  EXPECT_TRUE(is_taken("AByteOver")) << "and never saved over";
}

TEST_F(Saves, TheResumeButtonIsOfferedOnlyWhenTheDefaultProfileExists) {
  for (const bool exists : {false, true}) {
    if (exists) store_sample_as("player");
    load(
        "objects: [{name: Page, AudioSource: , ShowIfExist: {ResumeBtn: Go, Resume: sounds/star, "
        "PlayAfterSec: 1}, children: [{name: Go, active: false}]}]");
    std::vector<bool> shown;
    // The waits add up, so the button is looked at 2.4, 2.7, 3.2 and 5.7 seconds after the load.
    // With the profile it must be off, on, off, on; without it, off each time.
    for (const double wait : {2.4, 0.3, 0.5, 2.5}) {
      seconds(wait);
      shown.push_back(object("Go").active());
    }
    EXPECT_THAT(shown, ElementsAre(false, exists, false, exists));
  }
}

}  // namespace
}  // namespace rilobix
