#include "progress/upload/data_uploader.h"

#include <algorithm>
#include <limits>
#include <set>

#include "core/learner/player.h"
#include "core/save/save_system.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/scene/lifecycle.h"
#include "progress/scores/score_tree.h"
#include "progress/scores/session_scores.h"
#include "progress/upload/score_changes.h"
#include "progress/upload/server.h"
#include "progress/upload/session_log.h"
#include "progress/upload/uploaded_profile.h"

namespace rilobix {
namespace {

Ref<Player> loaded_as(const std::string& name) {
  const Ref<Player> player = Player::self();
  return player && player->playerName == name && player->is_stored() ? player : nullptr;
}

// The profiles that a run sends for. One run at a time for a profile: a trigger during a run waits for it and
// then runs, so that two runs never send the same record. The connectivity tests go on side by side, since
// they send nothing of a profile.
struct RunsUnderWay {
  std::set<std::string> names;
  // Those that wait for their turn too.
  int count = 0;
};

// Counts a run from its trigger to its end.
class Counted {
 public:
  Counted() { ++service<RunsUnderWay>().count; }
  ~Counted() {
    if (RunsUnderWay* runs = existing_service<RunsUnderWay>()) --runs->count;
  }
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;
};

// A profile's turn, held until its run ends.
class Turn {
 public:
  explicit Turn(std::string name) : name_(std::move(name)) { service<RunsUnderWay>().names.insert(name_); }
  ~Turn() {
    if (RunsUnderWay* runs = existing_service<RunsUnderWay>()) runs->names.erase(name_);
  }
  Turn(const Turn&) = delete;
  Turn& operator=(const Turn&) = delete;

 private:
  std::string name_;
};

bool has_a_run(const std::string& name) { return service<RunsUnderWay>().names.contains(name); }

// What the server accepts must be written down before a run sends more for the profile: while the disk still
// refuses what memory holds of it, marks that a kill would lose pile up, session after session, so the run
// waits for a trigger with room.
bool marks_can_be_kept(const std::string& name) {
  if (!SaveSystem::holds_unwritten(name)) return true;
  UploadedProfile profile(name);
  if (profile.find() && profile.keep()) return true;
  log::warning("nothing is sent for {} while the disk refuses its file", name);
  return false;
}

struct QuitWait {
  bool upload_finished = false;
  bool waited_longest = false;
  // The wall time at which the app quits whatever the uploads have done. No run starts a request after it,
  // so that the one under way is the last that the quit waits for.
  std::shared_ptr<double> gives_up_at = std::make_shared<double>(std::numeric_limits<double>::infinity());
};

server::Run new_run() { return server::Run(service<QuitWait>().gives_up_at); }

// The profile may have been launched, played, deleted or uploaded during the connectivity test, and may be so
// again while a request waits: the session log takes it as it is after each wait.
Task send_sessions(server::Run run, std::string name) {
  if (loaded_as(name)) SessionScores::refresh();
  co_await send_session_log(run, std::make_shared<UploadedProfile>(name));
}

Task upload_sessions(std::string name, std::shared_ptr<StoredProfiles::ListedProfile> listed) {
  const Counted counted;
  const bool online = co_await server::Ping();
  if (!online) co_return;
  while (has_a_run(name)) co_await next_frame();
  const Turn turn(name);
  if (!marks_can_be_kept(name)) co_return;
  co_await send_sessions(new_run(), name);
  UploadedProfile profile(name);
  const Profile* left = profile.find();
  if (listed) listed->has_unsent_sessions = left && !left->sessions.empty();
}

// The tree is the live learner's when the run starts; what the server accepts is written into the profile as
// it is then, whoever is live.
Task send_scores(server::Run run, std::string name) {
  const auto profile = std::make_shared<UploadedProfile>(name);
  const ScoreMarks keep = [profile](const std::vector<moduleElement>& sent) {
    Profile* now = profile->find();
    if (!now) return false;
    now->oldPlayerModulesAndLessonsAndQuestionsScores = sent;
    return profile->keep();
  };
  try {
    const Ref<Player> player = loaded_as(name);
    if (!player) co_return;
    std::vector<moduleElement> tree = ScoreTree::getPlayerModulesAndLessonsAndQuestionsScores(*player);
    if (tree.empty()) co_return log::info("null");
    std::vector<moduleElement> last_sent = player->oldPlayerModulesAndLessonsAndQuestionsScores;
    const bool complete = co_await send_score_changes(run, name, tree, std::move(last_sent), keep);
    if (complete) keep(tree);
  } catch (const std::exception& failure) {
    log::warning("the scores were not sent in full: {}", failure.what());
  }
}

// Before a quit the session log follows, under the same connectivity test and in the same run: the app ends
// with this run.
Task upload_scores(Ref<Player> player, bool quitting) {
  if (!player || !player->is_stored()) co_return;
  const std::string name = player->playerName;
  const Counted counted;
  const bool online = co_await server::Ping();
  if (!online) co_return;
  while (has_a_run(name)) co_await next_frame();
  const Turn turn(name);
  if (!marks_can_be_kept(name)) co_return;
  const server::Run run = new_run();
  co_await send_scores(run, name);
  if (quitting && !run.over()) co_await send_sessions(run, name);
}

Task run_score_upload(Ref<Player> player, bool quitting) {
  co_await upload_scores(player, quitting);
  if (quitting) dataUploader::globalsessionUploadIsFinished() = true;
}

void quit_again() {
  log::info("quit is called");
  lifecycle().request_quit();
}

}  // namespace

void dataUploader::tryUpload(const std::string& userName) {
  if (!SaveSystem::is_taken(userName)) return;
  const Ref<Player> live = loaded_as(userName);
  if (!live || !live->sessions.empty()) detach(upload_sessions(userName, nullptr));
}

void dataUploader::tryUpload(const StoredProfiles::Listing& users) {
  for (const auto& user : users) {
    if (user->has_unsent_sessions) detach(upload_sessions(user->playerName, user));
  }
}

void dataUploader::tryUploadGlobalInfo(Ref<Player> player, bool isQuittingGame) {
  detach(run_score_upload(std::move(player), isQuittingGame));
}

bool dataUploader::isUploading() { return service<RunsUnderWay>().count > 0; }

bool& dataUploader::globalsessionUploadIsFinished() { return service<QuitWait>().upload_finished; }

bool dataUploader::mayQuit() {
  const QuitWait& wait = service<QuitWait>();
  return wait.upload_finished || wait.waited_longest;
}

void dataUploader::on_create() { service<QuitWait>() = {}; }

void dataUploader::on_app_quit() { write_down_sessions_on_their_way(); }

// Both waits count wall time: game time stands still in the pause menu, and real time in the background,
// where a quit may be asked for too.
void dataUploader::uploadGlobalSessionDataBeforeExit(float maxWaitDuration, float waitingChunck) {
  double& gives_up_at = *service<QuitWait>().gives_up_at;
  gives_up_at = std::min(gives_up_at, app_clock().wall_time() + maxWaitDuration);
  start_task(forceQuitAfter(maxWaitDuration));
  start_task(waitUntilUploadIsfinishedAndthenUpload(waitingChunck));
}

Task dataUploader::forceQuitAfter(float seconds) {
  co_await wall_seconds(seconds);
  service<QuitWait>().waited_longest = true;
  quit_again();
}

Task dataUploader::waitUntilUploadIsfinishedAndthenUpload(float waitingChunck) {
  globalsessionUploadIsFinished() = false;
  tryUploadGlobalInfo(Player::self(), true);
  while (!globalsessionUploadIsFinished()) co_await wall_seconds(waitingChunck);
  quit_again();
}

}  // namespace rilobix
