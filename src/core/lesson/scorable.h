#pragma once

#include "engine/scene/component.h"

namespace rilobix {

// Marks the kinds of exercise that a lesson's score is divided by.
class Scorable {
 public:
  virtual ~Scorable() = default;
};

// On `tasks` and below, inactive ones included.
inline int count_scorables(const Object& tasks) {
  return static_cast<int>(tasks.all_in_children<Scorable>(Inactive::include).size());
}

}  // namespace rilobix
