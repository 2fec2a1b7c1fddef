#include "engine/base/random.h"

#include <random>

#include "engine/base/service.h"

namespace rilobix::chance {
namespace {

struct Source {
  std::mt19937 generator{std::random_device()()};
};

}  // namespace

void seed(std::uint32_t value) { service<Source>().generator.seed(value); }

int integer(int low, int high) {
  return high <= low ? low : std::uniform_int_distribution(low, high - 1)(service<Source>().generator);
}

float real(float low, float high) {
  return low + (high - low) * std::uniform_real_distribution<float>()(service<Source>().generator);
}

}  // namespace rilobix::chance
