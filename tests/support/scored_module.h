#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/records/progress_tree.h"

namespace rilobix {

// A module record with a lesson L1, L2... for each pair: right answers out of all answers to its one
// question.
std::shared_ptr<Module> scored_module(std::string id, const std::vector<std::pair<int, int>>& lessons);

}  // namespace rilobix
