/*
 * Asks a list of questions in the learner's language while the step's timeline is paused. `Begin`
 * opens the series and picks the record, and `NextWord` presents a question or closes the series,
 * which resumes the timeline.
 */
#include "timeline_lessons/speech/open_question.h"

#include "core/languages/language_choice.h"
#include "engine/scene/type.h"
#include "engine/timeline/director.h"

namespace rilobix {

void AudiosTextsByLanguage::describe(Type<AudiosTextsByLanguage>& type) {
  type.field("language", &AudiosTextsByLanguage::language)
      .field("words", &AudiosTextsByLanguage::words)
      .field("clipsAudio", &AudiosTextsByLanguage::clipsAudio);
}

void OpenQuestion::describe(Type<OpenQuestion>& type) {
  type.base<WordSeries>()
      .field("dubsByLanguage", &OpenQuestion::dubsByLanguage)
      .operation("Begin", &OpenQuestion::Begin);
}

void OpenQuestion::Begin() {
  open_series();
  // This return comes before the pause, so a step without questions keeps running.
  if (dubsByLanguage.empty()) return;
  timeline->pause();
  questions_ = record_for_language(dubsByLanguage);
  if (has_a_clip_for_each(questions_.words, questions_.clipsAudio)) NextWord(0);
}

void OpenQuestion::NextWord(int c) {
  // An empty record has 0 words and 0 clips, which counts as matching; `NextWord(0)` then closes
  // the series at once.
  c < word_count() ? present(c, questions_.words, questions_.clipsAudio) : close_series();
}

}  // namespace rilobix
