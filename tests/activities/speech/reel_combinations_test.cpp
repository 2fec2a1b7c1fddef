/*
 * Expands a list of reel entries into its possible sentences and compares them, in order, as flat
 * strings.
 */
#include "activities/speech/reel_combinations.h"

#include <gmock/gmock.h>

namespace rilobix {
namespace {

using testing::ElementsAre;

std::vector<std::string> sentences_of(const std::vector<ActivityOption>& entries) {
  std::vector<Option> options;
  for (const ActivityOption& entry : entries) options.push_back(std::make_shared<ActivityOption>(entry));
  std::vector<std::string> sentences;
  for (const possibility& combination : combinations_of(options)) {
    std::string& sentence = sentences.emplace_back();
    // The bar closes each reel's text, so "très las" is seen to be one entry; a reel without a
    // matching entry is a null option, shown as "?".
    for (const Option& entry : combination.possibleCombo) sentence += (entry ? entry->text : "?") + '|';
  }
  return sentences;
}

TEST(ReelCombinations, EachReelGivesItsLongestEntryInThePhrase) {
  // Underscores stand for spaces and the blank phrase gives nothing. "es_Contente" takes
  // "contente" whatever its case, not the shorter "content", and "triste" matches no entry, hence
  // the "?".
  EXPECT_THAT(sentences_of({{"Je", "roulette"},
                            {"Tu", "es_content;es_Contente; ;es_très_las;es_triste"},
                            {"suis", "roulette"},
                            {"es"},
                            {"contente", "roulette"},
                            {"content"},
                            {"très las"}}),
              ElementsAre("Tu|es|content|", "Tu|es|contente|", "Tu|es|très las|", "Tu|es|?|"));
  EXPECT_THAT(sentences_of({{"un", "roulette"}, {"deux", "trois"}}), ElementsAre("un|", "deux|"));
}

}  // namespace
}  // namespace rilobix
