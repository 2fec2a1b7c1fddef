/*
 * Scores the answers of a visit and keeps the latest visit of an activity.
 */
#include "activities/lesson/activity_stats.h"

#include "engine/base/clock.h"

namespace rilobix {

Stat::Stat(int right, int wrong)
    : correctAnswersCount(static_cast<float>(right)),
      wrongAnswersCount(static_cast<float>(wrong)),
      entryTime(app_clock().now()) {}

float Stat::GetScore() const {
  const float answers = correctAnswersCount + wrongAnswersCount;
  // 3 right and 1 wrong give 0.75; the test keeps 0 / 0 from making a NaN.
  return answers == 0 ? 0 : correctAnswersCount / answers;
}

void ActivityStats::AddStats(const Stat& stat) {
  constexpr double kHour = 3600;
  if (stat.entryTime.seconds_since(app_clock().now()) > kHour) return;
  if (!stats.empty()) stats.pop_back();
  stats.push_back(stat);
}

}  // namespace rilobix
