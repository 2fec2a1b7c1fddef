#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/records/score_records.h"
#include "core/save/stored_profiles.h"
#include "engine/scene/component.h"

namespace rilobix {

class Player;

// Starts the two uploads and holds a quit back until the scores are sent. A run returns at once, and tests
// the connection and sends while frames go on, one request at a time; one run at a time for a profile. What
// it could not send waits for the next run.
class dataUploader : public Component {
 public:
  // The session log of a stored profile, loaded or not.
  static void tryUpload(const std::string& userName);
  // The same for each that has unsent sessions, and afterwards their listings tell whether some are left.
  static void tryUpload(const StoredProfiles::Listing& users);

  // The cumulative scores that the server has not yet accepted. Before quitting, the player's session
  // log too.
  static void tryUploadGlobalInfo(Ref<Player> player, bool isQuittingGame);

  // Whether a run has been started and has not ended, including one that waits for another of its profile.
  static bool isUploading();
  // The score record of the session that started then, which the session script sends with the session.
  static std::optional<sessionElement> getOldSessionElementByName(
      const std::string& sessionStart, const std::vector<sessionElement>& oldSessionsElements);

  // Sends the scores and the session log, and asks to quit again when that has ended, or after the longest
  // wait.
  void uploadGlobalSessionDataBeforeExit(float maxWaitDuration, float waitingChunck);
  // Set when a run before quitting has ended, and cleared when a quit wait starts.
  static bool& globalsessionUploadIsFinished();
  // Whether a quit need wait no longer: the run before it has ended, or the longest wait has passed.
  static bool mayQuit();

 private:
  void on_create() override;
  bool allows_quit();
  Task quitAfterTheRepliesOnTheirWay();
  Task forceQuitAfter(float seconds);
  Task waitUntilUploadIsfinishedAndthenUpload(float waitingChunck);
};

}  // namespace rilobix
