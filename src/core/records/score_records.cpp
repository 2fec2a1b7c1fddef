/*
 * Hands out the graph maximum by reference from the shared core state.
 */
#include "core/records/score_records.h"

#include "core/core_state.h"

namespace rilobix {

float& element::maxScore() { return core_state().graph_max_score; }

}  // namespace rilobix
