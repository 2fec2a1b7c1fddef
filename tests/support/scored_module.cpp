/*
 * Builds a small module record from pairs of right answers and all answers.
 */
#include "support/scored_module.h"

#include <fmt/core.h>

namespace rilobix {

std::shared_ptr<Module> scored_module(std::string id, const std::vector<std::pair<int, int>>& lessons) {
  auto module = std::make_shared<Module>(std::move(id));
  for (const auto& [right, answers] : lessons) {
    // The lesson is not in the list yet, hence the + 1. A first pair {3, 5} gives L1 with 3 right
    // and 2 wrong.
    const auto lesson = std::make_shared<Lesson>(fmt::format("L{}", module->lessons.size() + 1));
    lesson->NbEvals = 1;
    lesson->evals.push_back(std::make_shared<Eval>("P1", right, answers - right));
    module->lessons.push_back(lesson);
  }
  return module;
}

}  // namespace rilobix
