#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/regex.h"

namespace rilobix {

// What a keyword in the name of a voice clip stands for: an animation clip or an emotion.
class KeywordRule {
 public:
  // The keyword is a regular expression; throws when it is not a valid one.
  KeywordRule(std::string keyword, std::string value);

  const std::string& keyword() const { return keyword_; }
  const std::string& value() const { return value_; }
  // Whether the keyword follows a "_" and ends the name or comes before another "_".
  bool matches(std::string_view voice_clip) const;

 private:
  std::string keyword_;
  std::string value_;
  Regex at_end_;
  Regex inside_;
};

// The animation-mapping table (see docs/stage.md). Everything is in the order of the file.
struct AnimationTable {
  std::vector<KeywordRule> animations;  // talking clips
  std::vector<KeywordRule> emotions;
  std::vector<std::string> listeninganimationsRilo;
  std::vector<std::string> listeninganimationsBix;
};

// Bad rows are logged with `file` and their line, and left out.
AnimationTable read_animation_table(std::string_view table, std::string_view file);

}  // namespace rilobix
