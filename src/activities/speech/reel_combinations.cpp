/*
 * Works out from the options' notes which entries sit on each reel and which sentences the reels
 * can form. The notes serve two ends: they mark where a reel starts, or they list how a sentence
 * continues.
 */
#include "activities/speech/reel_combinations.h"

#include <algorithm>

#include "core/helpers/sequences.h"
#include "engine/base/text.h"

namespace rilobix {
namespace {

constexpr std::string_view kReelMark = "roulette";

bool mentions_reel(const Option& option) { return text::contains_ignoring_case(option->note, kReelMark); }

Option longest_entry_in(const std::string& phrase, const std::vector<Option>& reel) {
  Option longest;
  for (const Option& entry : reel) {
    if (!text::contains_ignoring_case(phrase, entry->text)) continue;
    // For the phrase "es contente", a reel with "content" and "contente" has two matches, and the
    // longer one is meant. Between equal lengths the later entry wins.
    if (!longest || text::length(entry->text) >= text::length(longest->text)) longest = entry;
  }
  return longest;
}

}  // namespace

std::vector<std::vector<Option>> reels_of(const std::vector<Option>& options) {
  auto reels = Extensions::Split(
      options, [](const Option& option) { return text::contains(option->note, kReelMark); }, true);
  // Splitting can leave a group with nothing in it, and such a group must not count as a reel.
  std::erase_if(reels, [](const auto& reel) { return reel.empty(); });
  return reels;
}

std::vector<possibility> combinations_of(const std::vector<Option>& options) {
  std::vector<possibility> combinations;
  if (std::ranges::count_if(options, mentions_reel) < 2) {
    for (const Option& option : options) combinations.push_back({{option}, option->text});
    return combinations;
  }
  const auto reels = reels_of(options);
  for (const Option& first : options) {
    if (mentions_reel(first)) continue;
    for (const std::string& part : text::split(first->note, ";")) {
      // A trailing ";" leaves an empty part, which makes no sentence.
      if (text::trim(part).empty()) continue;
      const std::string phrase = text::replace(part, "_", " ");
      possibility combination{{first}, first->text + ' ' + phrase};
      // Reel 0 is passed over because first already fills its place. A null is stored too, so that
      // positions in possibleCombo keep matching the reels.
      for (std::size_t reel = 1; reel < reels.size(); ++reel)
        combination.possibleCombo.push_back(longest_entry_in(phrase, reels[reel]));
      combinations.push_back(std::move(combination));
    }
  }
  return combinations;
}

}  // namespace rilobix
