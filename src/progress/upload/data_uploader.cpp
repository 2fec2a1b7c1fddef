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
Task upload_sessions(std::string name, std::shared_ptr<UserData> listed) {
  const bool online = co_await server::Ping();
  if (!online || !SaveSystem::is_taken(name)) co_return;
  const Ref<Player> live = loaded_as(name);
  if (live) SessionScores::refresh();
  const auto stored = SaveSystem::LoadDataByName(name);
  if (!stored) co_return;

  Profile& profile = live ? static_cast<Profile&>(*live) : *stored;
  send_session_log(name, profile.sessions, profile.oldSessionsElements);
  if (live) stored->sessions = live->sessions;
  if (listed) listed->sessions = stored->sessions;
  SaveSystem::SaveUserData(*stored);
}

Task upload_scores(Ref<Player> player) {
  if (!player || !player->is_stored()) co_return;
  const bool online = co_await server::Ping();
  if (!online || !player || !player->is_stored()) co_return;
  std::vector<moduleElement> tree = ScoreTree::getPlayerModulesAndLessonsAndQuestionsScores(*player);
  if (tree.empty()) {
    log::info("null");
    co_return;
  }
  if (send_score_changes(player->playerName, tree, player->oldPlayerModulesAndLessonsAndQuestionsScores)) {
    ScoreTree::updateOldPlayerModulesAndLessonsAndQuestionsScores(*player, std::move(tree));
  }
  SaveSystem::SavePlayerByName(*player);
}

Task run_score_upload(Ref<Player> player, bool quitting) {
  try {
    co_await upload_scores(player);
  } catch (const std::exception& failure) {
    log::warning("the scores were not sent in full: {}", failure.what());
  }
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

void dataUploader::tryUpload(const std::vector<std::shared_ptr<UserData>>& users) {
  for (const auto& user : users) {
    if (!user->sessions.empty()) detach(upload_sessions(user->playerName, user));
  }
}

void dataUploader::tryUploadGlobalInfo(Ref<Player> player, bool isQuittingGame) {
  detach(run_score_upload(std::move(player), isQuittingGame));
}

bool& dataUploader::globalsessionUploadIsFinished() {
  struct QuitWait {
    bool upload_finished = false;
  };
  return service<QuitWait>().upload_finished;
}

// Both waits count real time: in game time the app could not be closed from the pause menu.
void dataUploader::uploadGlobalSessionDataBeforeExit(float maxWaitDuration, float waitingChunck) {
  start_task(forceQuitAfter(maxWaitDuration));
  start_task(waitUntilUploadIsfinishedAndthenUpload(waitingChunck));
}

Task dataUploader::forceQuitAfter(float seconds) {
  co_await real_seconds(seconds);
  quit_again();
}

Task dataUploader::waitUntilUploadIsfinishedAndthenUpload(float waitingChunck) {
  globalsessionUploadIsFinished() = false;
  tryUploadGlobalInfo(Player::self(), true);
  while (!globalsessionUploadIsFinished()) co_await real_seconds(waitingChunck);
  quit_again();
}

}  // namespace rilobix
