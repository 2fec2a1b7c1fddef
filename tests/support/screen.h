#pragma once

#include <gmock/gmock.h>

#include <ostream>
#include <string_view>

#include "engine/render/bitmap.h"

namespace rilobix {

// Writes build/screens/<name>.png, for a person to look at.
void save_screenshot(const Bitmap& picture, std::string_view name);

// Matches a pixel whose channels each differ from `expected` by at most `tolerance`.
testing::Matcher<Pixel> looks_like(Pixel expected, int tolerance = 3);

std::ostream& operator<<(std::ostream& out, Pixel pixel);

}  // namespace rilobix
