#include "progress/upload/data_uploader.h"

#include <algorithm>

#include "core/learner/player.h"
#include "core/save/save_system.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/scene/lifecycle.h"
#include "progress/progress_state.h"
#include "progress/scores/score_tree.h"
#include "progress/scores/session_scores.h"
#include "progress/upload/profile_turn.h"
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

ProgressState::Uploads& uploads() { return progress_state().uploads; }

// Counts a run from its trigger to its end.
class Counted {
 public:
  Counted() { ++uploads().runs_under_way; }
  ~Counted() {
    if (ProgressState* state = Installed<ProgressState>::existing()) --state->uploads.runs_under_way;
  }
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;
};

// A run sends nothing that it could not mark: before its first request it holds room in the profile's
// journal, with a real write. On a disk that refuses it, nothing is sent, so that no start sends again
// what an earlier one sent.
TaskOf<bool> marks_can_be_written(std::string name) {
  const bool held = co_await UploadJournal::hold_room(name);
  if (held) {
    uploads().told_unmarkable.erase(name);
    co_return true;
  }
  if (uploads().told_unmarkable.insert(name).second)
    log::warning("nothing is sent for {}: the disk refuses the marks of what the server accepts", name);
  co_return false;
}

// The turn, once the marks can be written; null otherwise, or when the profile is being deleted.
TaskOf<std::shared_ptr<ProfileTurn>> turn_to_send(std::string name) {
  std::shared_ptr<ProfileTurn> turn = co_await ProfileTurn::take(name);
  if (ProfileTurn::is_closed(name) || !SaveSystem::is_taken(name)) co_return nullptr;
  const bool markable = co_await marks_can_be_written(name);
  if (!markable) co_return nullptr;
  co_return turn;
}

using QuitWait = ProgressState::Uploads::QuitWait;

// Past the first request to quit: the run before the quit starts none after 7 s, and one request may take
// 5 s, but the app quits within 8 s whatever the server does.
constexpr double kLongestReplyWait = 7.5;

server::Run new_run(const std::string& name, bool quitting) {
  QuitWait& wait = uploads().quit_wait;
  return server::Run(name, quitting ? wait.gives_up_at : wait.others_end_at);
}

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
  const std::shared_ptr<ProfileTurn> turn = co_await turn_to_send(name);
  if (!turn) co_return;
  co_await send_sessions(new_run(name, false), name);
  UploadedProfile profile(name);
  const Profile* left = profile.find();
  if (listed) listed->has_unsent_sessions = left && !left->sessions.empty();
}

// The tree is the live learner's when the run starts; what the server accepts is marked in the profile as it
// is then, whoever is live, and the profile is written once, at the end.
Task send_scores(server::Run run, std::string name) {
  const auto profile = std::make_shared<UploadedProfile>(name);
  const Ref<Player> player = loaded_as(name);
  if (!player) co_return;
  const std::vector<moduleElement> tree = ScoreTree::getPlayerModulesAndLessonsAndQuestionsScores(*player);
  if (tree.empty()) co_return log::info("null");
  bool complete = false;
  try {
    complete = co_await send_score_changes(run, profile, tree);
  } catch (const std::exception& failure) {
    log::warning("the scores were not sent in full: {}", failure.what());
  }
  Profile* now = profile->find();
  if (!now) co_return;
  if (complete) now->oldPlayerModulesAndLessonsAndQuestionsScores = tree;
  if (!co_await profile->keep())
    log::warning("the profile of {} could not be written: its marks stay in its journal", name);
}

// Before a quit the session log follows, under the same connectivity test and in the same run: the app ends
// with this run.
Task upload_scores(Ref<Player> player, bool quitting) {
  if (!player || !player->is_stored()) co_return;
  const std::string name = player->playerName;
  const Counted counted;
  const bool online = co_await server::Ping();
  if (!online) co_return;
  const std::shared_ptr<ProfileTurn> turn = co_await turn_to_send(name);
  if (!turn) co_return;
  const server::Run run = new_run(name, quitting);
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

bool dataUploader::isUploading() { return uploads().runs_under_way > 0; }

std::optional<sessionElement> dataUploader::getOldSessionElementByName(
    const std::string& sessionStart, const std::vector<sessionElement>& oldSessionsElements) {
  const std::string name = ScoreTree::getFormatedSessionName(sessionStart);
  for (const sessionElement& scores : oldSessionsElements) {
    if (scores.name == name) return scores;
  }
  return std::nullopt;
}

bool& dataUploader::globalsessionUploadIsFinished() { return uploads().quit_wait.upload_finished; }

bool dataUploader::mayQuit() {
  const QuitWait& wait = uploads().quit_wait;
  return wait.upload_finished || wait.waited_longest;
}

void dataUploader::on_create() {
  uploads().quit_wait = {};
  lifecycle().add_quit_handler(*this, [this] { return allows_quit(); });
}

// Holds a quit back while a request waits for its reply, or what it accepted is being written down, and
// lets it go once they are, within the quit's bound; no other run starts a request meanwhile.
bool dataUploader::allows_quit() {
  QuitWait& wait = uploads().quit_wait;
  const double now = app_clock().wall_time();
  *wait.others_end_at = std::min(*wait.others_end_at, now);
  if (!wait.replies_awaited_until) wait.replies_awaited_until = now + kLongestReplyWait;
  if (server::OnItsWay::count() == 0 || now >= *wait.replies_awaited_until) return true;
  if (!std::exchange(wait.waiting_for_replies, true)) start_task(quitAfterTheRepliesOnTheirWay());
  return false;
}

Task dataUploader::quitAfterTheRepliesOnTheirWay() {
  log::info("the quit waits for the replies on their way");
  const std::function<bool()> answered = [] {
    const QuitWait& wait = uploads().quit_wait;
    return server::OnItsWay::count() == 0 || app_clock().wall_time() >= *wait.replies_awaited_until;
  };
  co_await until(answered);
  uploads().quit_wait.waiting_for_replies = false;
  lifecycle().request_quit();
}

// Both waits count wall time: game time stands still in the pause menu, and real time in the background,
// where a quit may be asked for too.
void dataUploader::uploadGlobalSessionDataBeforeExit(float maxWaitDuration, float waitingChunck) {
  double& gives_up_at = *uploads().quit_wait.gives_up_at;
  gives_up_at = std::min(gives_up_at, app_clock().wall_time() + maxWaitDuration);
  start_task(forceQuitAfter(maxWaitDuration));
  start_task(waitUntilUploadIsfinishedAndthenUpload(waitingChunck));
}

Task dataUploader::forceQuitAfter(float seconds) {
  co_await wall_seconds(seconds);
  uploads().quit_wait.waited_longest = true;
  quit_again();
}

Task dataUploader::waitUntilUploadIsfinishedAndthenUpload(float waitingChunck) {
  globalsessionUploadIsFinished() = false;
  tryUploadGlobalInfo(Player::self(), true);
  while (!globalsessionUploadIsFinished()) co_await wall_seconds(waitingChunck);
  quit_again();
}

}  // namespace rilobix
