#include "progress/upload/data_uploader.h"

#include <algorithm>
#include <limits>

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

namespace rilobix {
namespace {

Ref<Player> loaded_as(const std::string& name) {
  const Ref<Player> player = Player::self();
  return player && player->playerName == name && player->is_stored() ? player : nullptr;
}

// The profile may have been launched, played, deleted or uploaded during the connectivity test, so the
// sessions are only taken after it. From there to the last write nothing else runs, since the requests block:
// the record that a stored profile is read into stays that file's to the end.
void send_sessions(server::Run& run, const std::string& name,
                   const std::shared_ptr<StoredProfiles::ListedProfile>& listed) {
  if (!SaveSystem::is_taken(name)) return;
  if (const Ref<Player> live = loaded_as(name)) {
    SessionScores::refresh();
    const auto keep = [&] { SaveSystem::SavePlayerByName(*live); };
    send_session_log(run, name, live->sessions, live->oldSessionsElements, keep);
    keep();
    if (listed) listed->has_unsent_sessions = !live->sessions.empty();
    return;
  }
  const auto stored = SaveSystem::LoadDataByName(name);
  if (!stored) return;
  const auto keep = [&] { SaveSystem::SaveUserData(*stored); };
  send_session_log(run, name, stored->sessions, stored->oldSessionsElements, keep);
  keep();
  if (listed) listed->has_unsent_sessions = !stored->sessions.empty();
}

Task upload_sessions(std::string name, std::shared_ptr<StoredProfiles::ListedProfile> listed) {
  const bool online = co_await server::Ping();
  server::Run run;
  if (online) send_sessions(run, name, listed);
}

void send_scores(server::Run& run, Player& player) {
  try {
    std::vector<moduleElement> tree = ScoreTree::getPlayerModulesAndLessonsAndQuestionsScores(player);
    if (tree.empty()) return log::info("null");
    const auto keep = [&] { SaveSystem::SavePlayerByName(player); };
    if (send_score_changes(run, player.playerName, tree, player.oldPlayerModulesAndLessonsAndQuestionsScores,
                           keep)) {
      ScoreTree::updateOldPlayerModulesAndLessonsAndQuestionsScores(player, std::move(tree));
    }
    keep();
  } catch (const std::exception& failure) {
    log::warning("the scores were not sent in full: {}", failure.what());
  }
}

struct QuitWait {
  bool upload_finished = false;
  bool waited_longest = false;
  // The wall time at which the app quits whatever the uploads have done. A run before the quit starts no
  // request after it, so that the one under way is the last that the quit waits for.
  double gives_up_at = std::numeric_limits<double>::infinity();
};

// Before a quit the session log follows, under the same connectivity test and in the same run: the app ends
// with this run.
Task upload_scores(Ref<Player> player, bool quitting) {
  if (!player || !player->is_stored()) co_return;
  const bool online = co_await server::Ping();
  if (!online || !player || !player->is_stored()) co_return;
  server::Run run(quitting ? service<QuitWait>().gives_up_at : server::Run::kNoEnd);
  send_scores(run, *player);
  if (quitting && !run.over() && player && !player->sessions.empty())
    send_sessions(run, player->playerName, nullptr);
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

bool& dataUploader::globalsessionUploadIsFinished() { return service<QuitWait>().upload_finished; }

bool dataUploader::mayQuit() {
  const QuitWait& wait = service<QuitWait>();
  return wait.upload_finished || wait.waited_longest;
}

void dataUploader::on_create() { service<QuitWait>() = {}; }

// Both waits count wall time: game time stands still in the pause menu, and real time in the background,
// where a quit may be asked for too.
void dataUploader::uploadGlobalSessionDataBeforeExit(float maxWaitDuration, float waitingChunck) {
  double& gives_up_at = service<QuitWait>().gives_up_at;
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
