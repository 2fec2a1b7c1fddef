#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace rilobix {

// One line of a subtitle file. Times are seconds from the start of the talk.
struct SubtitleKaraokeBlock {
  struct Syllable {
    double until = 0;
    int end = 0;  // characters of Text up to the syllable's last
  };

  double From = 0;
  double To = 0;
  std::string Text;  // with its line feed
  std::vector<Syllable> karaokeTimings;

  // The characters up to the end of the syllable that is sung at `time`; 0 once all are sung.
  int GetKaraokeSubstring(float time) const;
  std::string ToString() const;
};

// The lines of an SSA/ASS script, used up as time passes. Override tags other than those of karaoke are
// passed over, and a line whose times cannot be read has those of the line before.
class ASSParser {
 public:
  explicit ASSParser(std::string_view script);

  // A block without text between two lines, and null after the last. Valid until the next call.
  const SubtitleKaraokeBlock* GetForTime(float time, int& index);

  const std::deque<SubtitleKaraokeBlock>& blocks() const { return _subtitles; }

 private:
  std::deque<SubtitleKaraokeBlock> _subtitles;
};

}  // namespace rilobix
