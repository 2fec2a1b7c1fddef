#pragma once

#include <cstddef>
#include <cstdint>

// The app's one source of chance. Unless seeded it differs from run to run.
namespace rilobix::chance {

void seed(std::uint32_t value);

// From `low` up to but not including `high`; `low` when that range is empty.
int integer(int low, int high);
float real(float low, float high);

// An element of a list that is not empty.
template <class List>
const auto& pick(const List& list) {
  return list.at(static_cast<std::size_t>(integer(0, static_cast<int>(list.size()))));
}

}  // namespace rilobix::chance
