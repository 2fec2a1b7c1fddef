/*
 * Cuts one talk out of a dialogue text and turns its rows into lines. find_talk takes what stands
 * between the heading and the next title tag, and parse_line splits each row that is not blank.
 */
#include "engine/dialogue/talk_text.h"

#include "engine/base/text.h"

namespace rilobix {
namespace {

constexpr std::string_view kTitleTag = "[title=";
constexpr std::string_view kVoiceTag = "[voice=";

TalkLine parse_line(std::string row) {
  TalkLine line;
  const std::size_t tag = row.find(kVoiceTag);
  // Without a voice tag, `tag` is npos and this search fails too, so the row stays whole. In
  // "[voice=a.ogg] Rilo: Hi", `tag` is 0 and `end` 12, which gives "a.ogg".
  if (const std::size_t end = row.find(']', tag); end != std::string::npos) {
    line.voice = row.substr(tag + kVoiceTag.size(), end - tag - kVoiceTag.size());
    row.erase(tag, end + 1 - tag);
  }
  line.text = text::trim(row);
  if (const std::size_t colon = line.text.find(':'); colon != std::string::npos) {
    line.speaker = text::trim(line.text.substr(0, colon));
  }
  return line;
}

}  // namespace

std::vector<TalkLine> find_talk(std::string_view text, std::string_view title) {
  const std::string heading = std::string(kTitleTag).append(title) + ']';
  const std::size_t start = text.find(heading);
  if (start == std::string::npos) return {};
  const std::string_view rest = text.substr(start + heading.size());

  std::vector<TalkLine> lines;
  // Under the last title the search gives npos, and substr takes all the rest.
  for (const std::string& row : text::lines(rest.substr(0, rest.find(kTitleTag)))) {
    if (!text::trim(row).empty()) lines.push_back(parse_line(row));
  }
  return lines;
}

}  // namespace rilobix
