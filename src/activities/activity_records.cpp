/*
 * Binds the fields of options, phrases and mascot clips to string names, which are independent of
 * the C++ member names.
 */
#include "activities/activity_records.h"

#include "engine/audio/audio_clip.h"
#include "engine/render/texture.h"
#include "engine/scene/type.h"

namespace rilobix {

// Covers note, illustration and isCorrect as well, which Equals leaves out, so two options can
// compare equal and still differ in described values.
void ActivityOption::describe(Type<ActivityOption>& type) {
  type.field("text", &ActivityOption::text)
      .field("note", &ActivityOption::note)
      .field("clip", &ActivityOption::clip)
      .field("image", &ActivityOption::image)
      .field("illustration", &ActivityOption::illustration)
      .field("order", &ActivityOption::order)
      .field("isCorrect", &ActivityOption::isCorrect);
}

void Phrase::describe(Type<Phrase>& type) {
  type.field("text", &Phrase::text).field("audioClip", &Phrase::audioClip);
}

void ClipsByLanguage::describe(Type<ClipsByLanguage>& type) {
  type.field("language", &ClipsByLanguage::language)
      .field("goodAnswerL1", &ClipsByLanguage::goodAnswerL1)
      .field("TryAgainL1", &ClipsByLanguage::TryAgainL1);
}

}  // namespace rilobix
