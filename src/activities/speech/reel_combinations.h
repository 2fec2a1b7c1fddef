#pragma once

#include <vector>

#include "activities/activity_records.h"

// How a slot machine's options lay out its reels. tools/content/vocabulary.py reads the same notes.
namespace rilobix {

// An option whose note contains "roulette" starts a reel.
std::vector<std::vector<Option>> reels_of(const std::vector<Option>& options);

// With a single reel, each option by itself. Otherwise any other note lists, between ";", how a sentence goes
// on after that option ("es_content;es_contente"), and each later reel gives its longest entry that the
// phrase contains, or null.
std::vector<possibility> combinations_of(const std::vector<Option>& options);

}  // namespace rilobix
