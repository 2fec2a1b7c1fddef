#include "lesson_scene/subtitles/subtitle_text.h"

#include "engine/base/text.h"

namespace rilobix {

std::string speaker_of(std::string_view line) { return std::string(line.substr(0, line.find(':'))); }

std::string tidy_lines(std::string_view lines) {
  std::string kept;
  for (const std::string& line : text::split(text::replace(lines, "\r", ""), "\n")) {
    if (!text::trim(line).empty()) kept += line + '\n';
  }
  kept.erase(kept.find_last_not_of(" \t\n") + 1);
  return kept;
}

std::string without_quotes(std::string_view line) {
  return text::replace(text::replace(line, "\"\"", "'"), "\"", "");
}

}  // namespace rilobix
