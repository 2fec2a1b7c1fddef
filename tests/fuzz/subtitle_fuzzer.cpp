/*
 * Feeds arbitrary text to the subtitle parser, both as a whole script and as the text of one
 * dialogue line.
 */
#include <cstdint>
#include <cstdlib>

#include "engine/base/text.h"
#include "lesson_scene/subtitles/subtitle_file.h"
#include "lesson_scene/subtitles/subtitle_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rilobix;
  const std::string script(reinterpret_cast<const char*>(data), size);

  // The second form gets past the header at once.
  for (ASSParser parser : {ASSParser(script), ASSParser("[Events]Dialogue:0,0:0:1,0:0:9,,,,,,," + script)}) {
    for (const SubtitleKaraokeBlock& block : parser.blocks()) {
      int previous_end = 0;
      for (const auto& syllable : block.karaokeTimings) {
        if (syllable.end < previous_end) std::abort();
        previous_end = syllable.end;
      }
      // Syllable ends never go back, and the last lies within the text.
      if (previous_end > static_cast<int>(text::length(block.Text))) std::abort();
      tidy_lines(block.Text);
    }
    int sung = 0;
    // Doubling covers the range in at most 21 lookups.
    for (float time = 0.5f; time < 1e6f && parser.GetForTime(time, sung);) time *= 2;
  }
  return 0;
}
