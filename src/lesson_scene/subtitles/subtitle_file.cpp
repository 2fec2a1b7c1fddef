/*
 * Reads an SSA/ASS script into timed lines and tells which line, and how much of it, is sung at a
 * given time. The constructor cuts the script into entries, takes the times from their cells, and
 * lets read_syllables() split the text into visible characters and karaoke timings. GetForTime()
 * then removes lines from the front as they end, so a parser serves one run with rising times.
 */
#include "lesson_scene/subtitles/subtitle_file.h"

#include <fmt/core.h>

#include <optional>
#include <span>

#include "engine/base/text.h"

namespace rilobix {
namespace {

constexpr std::size_t kTextCell = 9;

// "0:01:02.50"
std::optional<double> seconds_of(std::string_view clock) {
  // "0:01:02.50" gives 0 * 3600 + 1 * 60 + 2.5 = 62.5. A clock without exactly three parts is
  // refused.
  const std::vector<std::string> parts = text::split(clock, ":");
  if (parts.size() != 3) return std::nullopt;
  const auto hours = text::parse_int(parts[0]), minutes = text::parse_int(parts[1]);
  const auto seconds = text::parse_double(parts[2]);
  if (!hours || !minutes || !seconds) return std::nullopt;
  return *hours * 3600.0 + *minutes * 60.0 + *seconds;
}

// Of the syllable that follows a brace group such as "\k20" or "\i1\kf20".
std::optional<double> duration_in(std::string_view group) {
  for (const std::string& tag : text::split(group, "\\")) {
    // "kf20" starts with "k" too, but "f20" is no number, so the search goes on to "kf" and gives
    // 0.2 seconds.
    for (const std::string_view prefix : {"", "k", "K", "kf", "ko"}) {
      if (!tag.starts_with(prefix)) continue;
      const auto hundredths = text::parse_double(tag.substr(prefix.size()));
      if (hundredths && *hundredths >= 0) return *hundredths / 100;
    }
  }
  return std::nullopt;
}

// Each timed group opens a syllable that starts where the last one stopped, and the characters
// after it extend its end. From 1.0, "{\k20}Bon{\k30}jour" gives until 1.2 with end 3, then until
// 1.5 with end 7. Ends count characters, not bytes, and text inside braces is never visible.
void read_syllables(std::string_view tagged, SubtitleKaraokeBlock& block) {
  std::u32string visible;
  std::optional<std::u32string> group;
  auto& syllables = block.karaokeTimings;
  for (const char32_t character : text::decode(tagged)) {
    if (character == U'{') {
      group.emplace();
    } else if (!group) {
      visible += character;
      if (!syllables.empty()) ++syllables.back().end;
    } else if (character != U'}') {
      *group += character;
    } else {
      const double start = syllables.empty() ? block.From : syllables.back().until;
      if (const auto duration = duration_in(text::encode(*group)))
        syllables.push_back({start + *duration, static_cast<int>(visible.size())});
      group.reset();
    }
  }
  block.Text = text::encode(visible);
}

// Every entry ends in exactly one line feed, whatever the file's line ends and blank lines.
std::string text_of(std::span<const std::string> cells) {
  if (cells.size() <= kTextCell) return "";
  // The text is the last cell and may hold commas itself, so the cells it was cut into are joined
  // again.
  std::string line = text::join(cells.subspan(kTextCell), ",");
  line.erase(line.find_last_not_of("\r\n") + 1);
  return line + '\n';
}

}  // namespace

int SubtitleKaraokeBlock::GetKaraokeSubstring(float time) const {
  for (const Syllable& syllable : karaokeTimings) {
    if (syllable.until > time) return syllable.end;
  }
  return 0;
}

std::string SubtitleKaraokeBlock::ToString() const {
  return fmt::format("From:{} To:{}, {}", From, To, Text);
}

ASSParser::ASSParser(std::string_view script) {
  const auto pieces = text::split(text::replace(script, "[Events]", "Dialogue:"), "Dialogue:");
  double from = 0, to = 0;
  // The first two pieces are the script's header and the format line.
  for (std::size_t i = 2; i < pieces.size(); ++i) {
    const std::vector<std::string> cells = text::split(pieces[i], ",");
    if (cells.size() > 2) {
      const auto start = seconds_of(cells[1]), end = seconds_of(cells[2]);
      if (start && end) from = *start, to = *end;
    }
    _subtitles.push_back({.From = from, .To = to});
    read_syllables(text_of(cells), _subtitles.back());
  }
}

const SubtitleKaraokeBlock* ASSParser::GetForTime(float time, int& index) {
  static const SubtitleKaraokeBlock kBlank;
  index = 0;
  // At most one line is dropped per call, which also ends the life of the block returned before.
  if (!_subtitles.empty() && _subtitles.front().To <= time) _subtitles.pop_front();
  if (_subtitles.empty()) return nullptr;
  if (time < _subtitles.front().From) return &kBlank;
  index = _subtitles.front().GetKaraokeSubstring(time);
  return &_subtitles.front();
}

}  // namespace rilobix
