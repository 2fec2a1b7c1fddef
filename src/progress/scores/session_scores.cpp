/*
 * Keeps the profile's session scores current by computing the open session's record anew and
 * putting it in place of its former state.
 */
#include "progress/scores/session_scores.h"

#include "core/learner/player.h"
#include "progress/scores/score_tree.h"

namespace rilobix {

void SessionScores::refresh() {
  const Ref<Player> player = Player::self();
  if (!player || !player->collector || !player->collector->currentSession) return;
  addGlobalSession(player->oldSessionsElements,
                   ScoreTree::getCurrentGlobalSessionE(player->collector->currentSession->startTime));
}

// Looks at the last record only: records are appended, so an earlier state of the running session
// can stand nowhere else.
void SessionScores::addGlobalSession(StoredList<sessionElement>& list, sessionElement record) {
  if (list.absent()) return;
  if (!list.empty() && list.back().name == record.name) list.pop_back();
  list.push_back(std::move(record));
}

}  // namespace rilobix
