#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rilobix {

// Lower case, without special characters, punctuation and outer blanks. Accents count.
std::string clean_spoken(std::string_view text);

// The cleaned alternatives of a speech reply, best first.
std::vector<std::string> heard_alternatives(std::string_view reply);

// Whether one of the alternatives in `reply` is one of the `wordings`, which ";" separates. A wording that
// cleans to nothing accepts nothing.
bool is_accepted(std::string_view reply, std::string_view wordings);

}  // namespace rilobix
