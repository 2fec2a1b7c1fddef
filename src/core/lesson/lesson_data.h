#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace rilobix {

class Texture;

// The description of a lesson's content. Its Lesson is not the progress record of that name.
namespace AutomaticGenerationV2 {

// Scenes may hold these by number.
enum class ContentType {
  Autre,
  Introduction,
  Dialogue,
  Vocabulaire,
  QCM,
  DragDrop,
  PrononciationIntro,
  GotoDialogue,
  Prononciation,
  Outro,
  Grammaire,
  VraiFaux,
  Compréhension,
  Assessment,
  Resultat,
  Feedback,
  Tetris,
  Roulette,
  Rearrange,
  RearrangePhrase,
  RearrangeDialogue,
  RearrangeImage,
  Autorisation,
};

struct SpeechLine {
  std::string avatar;
  std::string audioFileName;
  std::string alternativeAudioFile;
  std::string text;
  std::string note;
  std::string illustrationPath;
  std::shared_ptr<Texture> illustration;
  int lineIndex = 0;

  static void describe(Type<SpeechLine>& type);
};

struct LessonPart {
  // Found, ignoring case, inside the name of the object that plays the part.
  std::string partName;
  ContentType type = ContentType::Autre;
  std::vector<SpeechLine> speechLines;
  // The part's own index, and those of the parts to go back and on to; -1 is none.
  int indice = -1;
  int backIndex = -1;
  int nextIndex = -1;

  static void describe(Type<LessonPart>& type);
};

struct Lesson {
  std::string lessonName;
  std::vector<LessonPart> parts;
  std::string language = "en";

  static void describe(Type<Lesson>& type);
};

}  // namespace AutomaticGenerationV2

// Carries the description of the scene's lesson.
class LessonData : public Component {
 public:
  AutomaticGenerationV2::Lesson lesson;

  static void describe(Type<LessonData>& type);
};

// An answer and its question, in a timeline lesson.
struct Foo {
  std::string reponse;
  std::string question;
};

}  // namespace rilobix
