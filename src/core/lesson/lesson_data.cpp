/*
 * Registers the fields of the lesson description under their member names. The descriptions nest
 * as the data does: a LessonData holds a Lesson, a Lesson its parts, and a part its speech lines.
 */
#include "core/lesson/lesson_data.h"

#include "engine/render/texture.h"
#include "engine/scene/type.h"

namespace rilobix {

void AutomaticGenerationV2::SpeechLine::describe(Type<SpeechLine>& type) {
  // The loaded texture is registered as well as its path, so either can be set on its own.
  type.field("avatar", &SpeechLine::avatar)
      .field("audioFileName", &SpeechLine::audioFileName)
      .field("alternativeAudioFile", &SpeechLine::alternativeAudioFile)
      .field("text", &SpeechLine::text)
      .field("note", &SpeechLine::note)
      .field("illustrationPath", &SpeechLine::illustrationPath)
      .field("illustration", &SpeechLine::illustration)
      .field("lineIndex", &SpeechLine::lineIndex);
}

void AutomaticGenerationV2::LessonPart::describe(Type<LessonPart>& type) {
  type.field("partName", &LessonPart::partName)
      .field("type", &LessonPart::type)
      .field("speechLines", &LessonPart::speechLines)
      .field("indice", &LessonPart::indice)
      .field("backIndex", &LessonPart::backIndex)
      .field("nextIndex", &LessonPart::nextIndex);
}

void AutomaticGenerationV2::Lesson::describe(Type<Lesson>& type) {
  // parts holds LessonPart values, whose own describe covers the fields of each element.
  type.field("lessonName", &Lesson::lessonName)
      .field("parts", &Lesson::parts)
      .field("language", &Lesson::language);
}

void LessonData::describe(Type<LessonData>& type) { type.field("lesson", &LessonData::lesson); }

}  // namespace rilobix
