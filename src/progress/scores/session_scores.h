#pragma once

#include "core/records/score_records.h"

namespace rilobix {

// Keeps the profile's list of one score record per play session, oldest first.
struct SessionScores {
  // Brings the record of the live learner's open session up to date, if there is such a session.
  static void refresh();
  // Replaces the last record when it is of the same session. An absent list stays absent.
  static void addGlobalSession(StoredList<sessionElement>& list, sessionElement record);
};

}  // namespace rilobix
