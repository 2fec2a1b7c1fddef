#pragma once

#include <string>
#include <vector>

#include "core/languages/language_asset.h"
#include "timeline_lessons/speech/word_series.h"

namespace rilobix {

// The questions for the learners of one language, and a clip for each.
struct AudiosTextsByLanguage {
  Language language;
  std::vector<std::string> words;
  Clips clipsAudio;

  static void describe(Type<AudiosTextsByLanguage>& type);
};

// Questions that the learner answers aloud, unjudged. The step's timeline waits from Begin to the end of
// them.
class OpenQuestion : public WordSeries {
 public:
  static void describe(Type<OpenQuestion>& type);

  void Begin();
  void NextWord(int c) override;

  std::vector<AudiosTextsByLanguage> dubsByLanguage;

 private:
  int word_count() const override { return static_cast<int>(questions_.words.size()); }

  AudiosTextsByLanguage questions_;
};

}  // namespace rilobix
