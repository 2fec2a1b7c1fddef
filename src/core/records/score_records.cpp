#include "core/records/score_records.h"

#include "engine/base/service.h"

namespace rilobix {

float& element::maxScore() {
  struct GraphScale {
    float max_score = 0;
  };
  return service<GraphScale>().max_score;
}

}  // namespace rilobix
