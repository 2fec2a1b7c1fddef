/*
 * Draws numbers from one generator, held in the base state, so a seed fixes the sequence that
 * follows.
 */
#include "engine/base/random.h"

#include <random>

#include "engine/base/base_state.h"

namespace rilobix::chance {

void seed(std::uint32_t value) { base_state().generator.seed(value); }

int integer(int low, int high) {
  // The distribution includes both ends, hence high - 1, which cannot overflow once high is above
  // low.
  return high <= low ? low : std::uniform_int_distribution(low, high - 1)(base_state().generator);
}

float real(float low, float high) {
  return low + (high - low) * std::uniform_real_distribution<float>()(base_state().generator);
}

}  // namespace rilobix::chance
