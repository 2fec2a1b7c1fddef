#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/scene/component.h"

namespace rilobix {

class AudioClip;
class Director;
class Player;
struct Eval;
struct Lesson;

// Offers shortcuts through a timeline lesson: ahead after fast right answers, back after slow or poor ones.
// It sits beside the stepper.
class Proposition : public Component {
 public:
  static void describe(Type<Proposition>& type);
  static Ref<Proposition> self();
  // Fast right answers since the app started or a step was replayed.
  static int& bonneReponseRapide();

  // What the exercises call after an answer. `date1` is when the attempt began, and thresholds are seconds.
  // The blink runs on `runner`.
  static void calculeTempsReponseCorrect(DateTime date1, const Player& user, Component& runner,
                                         double seuilCorrect);
  static void calculeTempsReponseFaux(DateTime date1, double seuilFaux);
  static void calculeReponseFauxDragDrop(const Player& user, DateTime date1, const Eval& e, double seuilFaux,
                                         double seuilvrai);
  static void calculeReponseFauxToPronounce(const Eval& e);

  // Advice from the scores alone.
  void Suggestion(const Lesson& l);
  void Suggestion(const Lesson& l, const Eval& e);

  // The actions of the three buttons.
  void BackToBegin();
  void BackToPart();
  void nextPart();

  // Forgets every answer of the lesson.
  void ResetReponses();
  // Forgets the answer to the multiple-choice step that is showing.
  void OnBackButtonClick();
  void hide_buttons() const;
  // Builds "BacksToBegin", "BacksToPart" or "NextPart" on the canvas, hidden.
  void genereBoutons(std::string nomBouton);
  // The name of the multiple-choice step that is showing; empty without one.
  static std::string GetLessonPart();

  void on_create() override;
  void on_enable() override;

  Ref<Player> user;  // by default the current learner
  Ref<Object> NextPart, backToPart, backToBegin;
  std::shared_ptr<AudioClip> feedback0;
  // Question i goes back to step i of the second list. Both are taken from the LessonData, when it has any.
  std::vector<Ref<Director>> ArrayQuestions, ArrayReponses;
  // The names of the steps that NextPart may jump to.
  std::vector<std::string> ArrayReponsesSuivante;
  int nbDeQuestions = 2;

 private:
  Ref<Player> learner() const;
  void suggest(const Lesson& lesson, bool is_failing, const Ref<Object>& way_back,
               const Ref<Object>& other_way_back);
  void skip_rest_of_lesson();
};

}  // namespace rilobix
