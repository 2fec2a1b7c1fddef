/*
 * Turns the animation-mapping table into rules for talking clips and emotions, plus a list of
 * listening clips for each mascot. Rows arrive one by one, are checked against the keywords that
 * earlier rows took, and only then reach the result. Each KeywordRule builds its two patterns
 * once, so that matching a voice clip's name later only has to run them.
 */
#include "lesson_scene/mascots/animation_table.h"

#include <set>

#include "engine/base/error.h"
#include "engine/base/text.h"
#include "lesson_scene/tables/csv.h"

namespace rilobix {
namespace {

constexpr std::size_t kColumns = 4;

// A cell "a;b" gives two keywords whatever the type. Without a semicolon, a type that contains
// "listening" gives none.
std::vector<std::string> talking_keywords(const std::string& keywords, const std::string& type) {
  if (text::contains(keywords, ";")) return text::split(keywords, ";");
  if (text::contains(type, "listening")) return {};
  return {keywords};
}

}  // namespace

KeywordRule::KeywordRule(std::string keyword, std::string value)
    : keyword_(std::move(keyword)),
      value_(std::move(value)),
      at_end_("_" + keyword_ + "$"),
      inside_("_" + keyword_ + "_") {}

bool KeywordRule::matches(std::string_view voice_clip) const {
  return at_end_.found_in(voice_clip) || inside_.found_in(voice_clip);
}

AnimationTable read_animation_table(std::string_view table, std::string_view file) {
  AnimationTable result;
  std::set<std::string> taken_for_clips, taken_for_emotions;
  take_rows(file, read_csv(table), kColumns, [&](const CsvRow& row) {
    const std::string &keywords = row.cells[0], &clip = row.cells[1], &type = row.cells[2],
                      &emotion = row.cells[3];
    if (keywords == "Keyword") return;

    // A row goes in whole or not at all, so everything that can fail comes first.
    std::vector<KeywordRule> talking;
    // Catches a keyword that stands twice in one row, which taken_for_clips can't show because it
    // is filled only once the row is accepted.
    std::set<std::string> in_row;
    for (const std::string& keyword : talking_keywords(keywords, type)) {
      if (taken_for_clips.contains(keyword) || !in_row.insert(keyword).second) {
        throw Error("the keyword \"{}\" is repeated", keyword);
      }
      talking.emplace_back(keyword, clip);
    }
    if (type != "listening") {
      if (taken_for_emotions.contains(keywords)) throw Error("the keyword \"{}\" is repeated", keywords);
      // Building the rule throws on a bad pattern, so the keyword is marked as taken only
      // afterwards.
      result.emotions.emplace_back(keywords, emotion);
      taken_for_emotions.insert(keywords);
    }

    taken_for_clips.merge(in_row);
    result.animations.insert(result.animations.end(), talking.begin(), talking.end());
    if (text::contains(clip, "listening_rilo")) result.listeninganimationsRilo.push_back(clip);
    if (text::contains(clip, "listening_bix")) result.listeninganimationsBix.push_back(clip);
  });
  return result;
}

}  // namespace rilobix
