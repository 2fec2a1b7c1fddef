#include "progress/upload/data_uploader.h"

#include "core/learner/player.h"
#include "core/save/save_system.h"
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
// sessions are only taken after it. From there to the write-back nothing else runs.
void send_sessions(const std::string& name, const std::shared_ptr<StoredProfiles::ListedProfile>& listed) {
  if (!SaveSystem::is_taken(name)) return;
  const Ref<Player> live = loaded_as(name);
  if (live) SessionScores::refresh();
  const auto stored = SaveSystem::LoadDataByName(name);
  if (!stored) return;

  Profile& profile = live ? static_cast<Profile&>(*live) : *stored;
  send_session_log(name, profile.sessions, profile.oldSessionsElements);
  if (live) stored->sessions = live->sessions;
  if (listed) listed->has_unsent_sessions = !stored->sessions.empty();
  SaveSystem::SaveUserData(*stored);
}

Task upload_sessions(std::string name, std::shared_ptr<StoredProfiles::ListedProfile> listed) {
  const bool online = co_await server::Ping();
  if (online) send_sessions(name, listed);
}

void send_scores(Player& player) {
  try {
    std::vector<moduleElement> tree = ScoreTree::getPlayerModulesAndLessonsAndQuestionsScores(player);
    if (tree.empty()) return log::info("null");
    if (send_score_changes(player.playerName, tree, player.oldPlayerModulesAndLessonsAndQuestionsScores)) {
      ScoreTree::updateOldPlayerModulesAndLessonsAndQuestionsScores(player, std::move(tree));
    }
    SaveSystem::SavePlayerByName(player);
  } catch (const std::exception& failure) {
    log::warning("the scores were not sent in full: {}", failure.what());
  }
}

// Before a quit the session log follows, under the same connectivity test: the app ends with this run.
Task upload_scores(Ref<Player> player, bool quitting) {
  if (!player || !player->is_stored()) co_return;
  const bool online = co_await server::Ping();
  if (!online || !player || !player->is_stored()) co_return;
  send_scores(*player);
  if (quitting && player && !player->sessions.empty()) send_sessions(player->playerName, nullptr);
}

Task run_score_upload(Ref<Player> player, bool quitting) {
  co_await upload_scores(player, quitting);
  if (quitting) dataUploader::globalsessionUploadIsFinished() = true;
}

struct QuitWait {
  bool upload_finished = false;
  bool waited_longest = false;
};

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
