#pragma once

#include <string>
#include <string_view>

// Subtitles are lines of the form "speaker: words".
namespace rilobix {

// What stands before the first colon, or else the whole line.
std::string speaker_of(std::string_view line);

// Without carriage returns, blank lines and blanks at the end.
std::string tidy_lines(std::string_view lines);

// Two double quotes stand for an apostrophe, and a single one for nothing.
std::string without_quotes(std::string_view line);

}  // namespace rilobix
