#pragma once

#include <vector>

#include "engine/base/date_time.h"
#include "engine/scene/ref.h"

namespace rilobix {

class Activity;

// The answers of one visit of an activity.
struct Stat {
  explicit Stat(int right = 0, int wrong = 0);

  // The share of right answers; 0 without any.
  float GetScore() const;

  float correctAnswersCount;
  float wrongAnswersCount;
  DateTime entryTime;
};

// An activity of the lesson and its latest visit. None of it is saved.
struct ActivityStats {
  // Replaces the last one, unless it is dated more than an hour ahead.
  void AddStats(const Stat& stat);
  float GetLastScore() const { return stats.empty() ? 0 : stats.back().GetScore(); }

  Ref<Activity> activity;
  std::vector<Stat> stats;
};

}  // namespace rilobix
