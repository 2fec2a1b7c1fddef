#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rilobix {

// One line of a talk.
struct TalkLine {
  std::string text;     // As shown: "Rilo: Bonjour !"
  std::string speaker;  // What stands before the first colon, if there is one.
  std::string voice;    // The path of its clip, if it names one.

  bool operator==(const TalkLine&) const = default;
};

// The lines under `[title=TITLE]` in a dialogue text (docs/dialogue.md); none when there is no such title.
std::vector<TalkLine> find_talk(std::string_view text, std::string_view title);

}  // namespace rilobix
