/*
 * Saves pictures and compares or prints single pixels for the tests.
 */
#include "support/screen.h"

#include <fmt/core.h>

#include <cstdlib>

#include "engine/base/files.h"
#include "support/folders.h"

namespace rilobix {
namespace {

// The channel that differs most decides: with a tolerance of 3, a red of 103 matches an expected
// 100, and 104 does not.
MATCHER_P2(IsNear, expected, tolerance, "looks like " + testing::PrintToString(expected)) {
  return std::max({std::abs(arg.r - expected.r), std::abs(arg.g - expected.g), std::abs(arg.b - expected.b),
                   std::abs(arg.a - expected.a)}) <= tolerance;
}

}  // namespace

void save_screenshot(const Bitmap& picture, std::string_view name) {
  const auto folder = repository_path("build/screens");
  std::filesystem::create_directories(folder);
  files::write(folder / fmt::format("{}.png", name), encode_png(picture));
}

testing::Matcher<Pixel> looks_like(Pixel expected, int tolerance) { return IsNear(expected, tolerance); }

// Lets a failed match print its pixels as red, green, blue and alpha: opaque red is #ff0000ff.
std::ostream& operator<<(std::ostream& out, Pixel pixel) {
  return out << fmt::format("#{:02x}{:02x}{:02x}{:02x}", pixel.r, pixel.g, pixel.b, pixel.a);
}

}  // namespace rilobix
