/*
 * Decides when a learner is offered a jump ahead or back, and carries the jump out. The static
 * calls time an attempt, keep the shared count of fast right answers, and find their buttons by
 * name on the lesson canvas. The two Suggestion calls judge by scores instead and use the buttons
 * held in the component's fields. A click then runs BackToBegin, BackToPart or nextPart, which
 * move the lesson through the NextScript on the same object. BackToPart depends on the two
 * parallel lists that on_enable fills from the lesson data.
 */
#include "timeline_lessons/stepper/advisor.h"

#include <algorithm>

#include "core/helpers/children.h"
#include "core/helpers/find_object.h"
#include "core/learner/player.h"
#include "core/lesson/lesson_data.h"
#include "core/lesson/lesson_end.h"
#include "core/lesson/scene_name.h"
#include "core/save/save_system.h"
#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/scenes.h"
#include "engine/scene/single.h"
#include "engine/scene/type.h"
#include "engine/timeline/director.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/events/ui_events.h"
#include "engine/ui/graphics/image.h"
#include "lesson_scene/mascots/direction.h"
#include "timeline_lessons/kit/exercise.h"
#include "timeline_lessons/kit/routines.h"
#include "timeline_lessons/kit/switches.h"
#include "timeline_lessons/stepper/next_script.h"
#include "timeline_lessons/timeline_lessons_state.h"

namespace rilobix {

namespace {

constexpr Pacing kAdvicePacing{.waits_for_silence = true, .between = 0.5, .wait = real_seconds};
constexpr BlinkPattern kAdviceBlink = fifth_second_blink(1.5, 6);

Ref<Object> advice_button(std::string_view name) { return FindObj::FindChildByName(lesson_canvas(), name); }

// At most one way back is offered: the part button takes the opposite state of the begin button,
// so it is hidden while that one is up. Unless both buttons exist, nothing changes.
void offer_way_back() {
  const auto to_part = advice_button("BacksToPart");
  const auto to_begin = advice_button("BacksToBegin");
  if (to_part && to_begin) to_part->set_active(!to_begin->active());
}

std::shared_ptr<Lesson> lesson_record(const Player& user) {
  const SceneName scene = SceneName::active();
  return user.find_lesson(scene.module, scene.lesson);
}

// Needs at least two fast answers and a lesson record without a single wrong one. A count of 1, or
// a learner with no record for this scene, is not enough.
bool deserves_shortcut(const Player& user) {
  const auto lesson = lesson_record(user);
  return Proposition::bonneReponseRapide() > 1 && lesson && lesson->nbReponsesFausse == 0;
}

double seconds_since(DateTime start) { return app_clock().now().seconds_since(start); }

Ref<Object> multiple_choice_step() {
  const auto is_showing = [](Object& step) { return step.active() && text::contains(step.name(), "QCM"); };
  return Extensions::FindChildByCondition(find_object("Tasks"), is_showing, false);
}

void untick_options() {
  const auto step = multiple_choice_step();
  if (!step) return;
  for (const auto& option : step->all_in_children<Toggle>(Inactive::include)) option->set_on(false);
}

// Matches the place among siblings, not the place in the director list, because the lesson data
// counts that way. Inactive steps are included since a step that is not current is normally
// switched off.
Ref<Director> step_at(const Object& tasks, int index) {
  for (const auto& director : tasks.all_in_children<Director>(Inactive::include)) {
    if (director->object().sibling_index() == index) return director;
  }
  return nullptr;
}

}  // namespace

// The registered strings stand apart from the method names: OnBackToBeginButtonClick runs
// ResetReponses, and OnNextButtonClick is accepted but does nothing.
void Proposition::describe(Type<Proposition>& type) {
  using Self = Proposition;
  type.field("user", &Self::user)
      .field("NextPart", &Self::NextPart)
      .field("backToPart", &Self::backToPart)
      .field("backToBegin", &Self::backToBegin)
      .field("feedback0", &Self::feedback0)
      .field("ArrayQuestions", &Self::ArrayQuestions)
      .field("ArrayReponses", &Self::ArrayReponses)
      .field("ArrayReponsesSuivante", &Self::ArrayReponsesSuivante)
      .field("nbDeQuestions", &Self::nbDeQuestions)
      .operation("BackToBegin", &Self::BackToBegin)
      .operation("BackToPart", &Self::BackToPart)
      .operation("nextPart", &Self::nextPart)
      .operation("ResetReponses", &Self::ResetReponses)
      .operation("OnBackToBeginButtonClick", &Self::ResetReponses)
      .operation("OnBackButtonClick", &Self::OnBackButtonClick)
      .operation("OnNextButtonClick", [](Self&) {})
      .operation("genereBoutons", &Self::genereBoutons);
}

Ref<Proposition> Proposition::self() { return kept_instance<Proposition>(); }
int& Proposition::bonneReponseRapide() { return timeline_lessons_state().fast_answers; }
Ref<Player> Proposition::learner() const { return user ? user : Player::self(); }

// The component created last is the one that self() returns.
void Proposition::on_create() { kept_instance<Proposition>() = this; }

void Proposition::on_enable() {
  const auto data = find_component<LessonData>();
  const auto tasks = find_object("Tasks");
  if (!data || !tasks) return;
  std::vector<Ref<Director>> questions, teaching_steps;
  for (const auto& part : data->lesson.parts) {
    // A backIndex of -1 marks a part without a teaching step. For the other parts both lists grow
    // together, even when step_at finds nothing, so entry i of one still belongs to entry i of the
    // other.
    if (part.backIndex == -1) continue;
    questions.push_back(step_at(*tasks, part.indice));
    teaching_steps.push_back(step_at(*tasks, part.backIndex));
  }
  // Without such parts in the lesson data, the lists already set on the component stay in force.
  if (questions.empty()) return;
  ArrayQuestions = std::move(questions);
  ArrayReponses = std::move(teaching_steps);
}

void Proposition::calculeTempsReponseCorrect(DateTime date1, const Player& user, Component& runner,
                                             double seuilCorrect) {
  const double seconds = seconds_since(date1);
  log::info("temps reponse correcte : {:g}", seconds);
  // The threshold itself is already too slow: with 5 seconds, an answer after 4.9 counts and one
  // after 5 does not.
  if (seconds >= seuilCorrect) return;
  // The count goes up inside the log call, so this line must stay even if the message is not
  // wanted. It also has to come before the test below, so that the second fast answer, taking the
  // count from 1 to 2, is the one that brings the button.
  log::info("bonneReponseRapide : {}", ++bonneReponseRapide());
  if (!deserves_shortcut(user)) return;
  const auto button = advice_button("NextPart");
  set_shown(button, true);
  runner.start_routine(LessonDriver::blink_button(button, kAdviceBlink));
}

void Proposition::calculeTempsReponseFaux(DateTime date1, double seuilFaux) {
  const double seconds = seconds_since(date1);
  log::info("temps reponse faux : {:g}", seconds);
  if (seconds >= seuilFaux) offer_way_back();
}

void Proposition::calculeReponseFauxDragDrop(const Player& user, DateTime date1, const Eval& e,
                                             double seuilFaux, double seuilvrai) {
  const double seconds = seconds_since(date1);
  log::info("temps de reponse faux : {:g}", seconds);
  // Slowness or too many mistakes is enough alone, and no answers at all (0 wrong, 0 right) also
  // counts as too many. With limits of 20 and 8 seconds and 3 right answers, 25 seconds offers a
  // way back, 12 seconds offers nothing, and 6 seconds counts as fast if none was wrong.
  if (seconds >= seuilFaux || e.reponseFausse >= e.reponseCorrect) return offer_way_back();
  if (seconds > seuilvrai || e.reponseFausse != 0) return;
  ++bonneReponseRapide();
  if (deserves_shortcut(user)) set_shown(advice_button("NextPart"), true);
}

void Proposition::calculeReponseFauxToPronounce(const Eval& e) {
  if (e.reponseFausse >= e.reponseCorrect) set_shown(advice_button("BacksToPart"), true);
}

// Judges the whole lesson: it is failing when its score is 0 after at least nbDeQuestions
// evaluations, and the way back to the beginning is preferred.
void Proposition::Suggestion(const Lesson& l) {
  suggest(l, l.ScoreLesson() == 0 && std::ssize(l.evals) >= nbDeQuestions, backToBegin, backToPart);
  // Has to follow suggest, which may just have shown the button; one wrong answer in the lesson
  // takes it away again.
  if (l.nbReponsesFausse > 0) set_shown(NextPart, false);
}

// Judges one question: it is failing when its score is 0 and its wrong answers have reached
// nbDeQuestions. Here the way back to the part is preferred.
void Proposition::Suggestion(const Lesson& l, const Eval& e) {
  suggest(l, e.ScoreQuestion() == 0 && e.reponseFausse >= nbDeQuestions, backToPart, backToBegin);
  if (l.ScoreLesson() < 1) set_shown(NextPart, false);
}

void Proposition::suggest(const Lesson& lesson, bool is_failing, const Ref<Object>& way_back,
                          const Ref<Object>& other_way_back) {
  // Success is settled first and returns, so the ways back are not touched. A full score on fewer
  // than nbDeQuestions evaluations is not yet success.
  if (lesson.ScoreLesson() >= 1 && std::ssize(lesson.evals) >= nbDeQuestions) {
    set_shown(NextPart, true);
    return log::info("proposer de passer à la lesson suivante");
  }
  if (!is_failing) return;
  // Without this button the other one keeps its state, but NextPart is still hidden and the
  // feedback may still play.
  if (way_back) {
    set_shown(way_back, true);
    start_routine(LessonDriver::blink_button(way_back, kAdviceBlink));
    set_shown(other_way_back, false);
  }
  set_shown(NextPart, false);
  const auto sources = find_components<AudioSource>();
  // The feedback borrows a source that is already playing; if every source is silent, it is not
  // played.
  const auto speaking =
      std::ranges::find_if(sources, [](const auto& source) { return source->is_playing(); });
  if (feedback0 && speaking != sources.end())
    start_routine(playSequentially(*speaking, {feedback0}, kAdvicePacing));
}

void Proposition::hide_buttons() const {
  for (const Ref<Object>& button : {NextPart, backToPart, backToBegin}) set_shown(button, false);
}

// The first step is the lesson's introduction, which is not played again.
void Proposition::BackToBegin() {
  object().get<NextScript>()->SetTimeline(1);
  set_shown(backToBegin, false);
  log::info("proposer de revenir à la question precedente");
  ResetReponses();
}

void Proposition::ResetReponses() {
  untick_options();
  if (const auto lesson = lesson_record(*learner())) {
    // The evaluations are cleared before the call below, so that it works on the emptied list.
    lesson->evals.clear();
    lesson->nbReponsesCorrectEtFausses();
  }
}

void Proposition::BackToPart() {
  set_shown(backToPart, false);
  // The showing step is read before SetTimeline switches to another one.
  const auto current = last_active_step(find_object("Tasks"));
  // Steps are compared by name. The test for null is needed because on_enable may have stored
  // empty entries.
  const auto is_current = [&](const Ref<Director>& step) {
    return step && current && step->name() == current->name();
  };
  const auto place = std::ranges::find_if(ArrayQuestions, is_current) - ArrayQuestions.begin();
  // A step that was not found has a place equal to the size of ArrayQuestions, so this one test
  // catches it as well as a teaching list that is too short. With 3 questions and 2 teaching
  // steps, place 2 stops here.
  if (place >= std::min(std::ssize(ArrayQuestions), std::ssize(ArrayReponses)) || !ArrayReponses[place])
    return;

  const Object& target = ArrayReponses[place]->object();
  log::info("nomReponse {}", target.sibling_index());
  log::info("nomReponse : {}", target.name());
  // The sibling index is used as an index into the stepper's timelines, so both must run in the
  // same order, without gaps.
  object().get<NextScript>()->SetTimeline(target.sibling_index());
  OnBackButtonClick();
}

void Proposition::OnBackButtonClick() {
  untick_options();
  ui_events().select(nullptr);
  clear_answers(learner(), GetLessonPart());
}

void Proposition::nextPart() {
  const auto tasks = find_object("Tasks");
  const int current = last_active_step(tasks)->sibling_index();
  int target = -1;
  // The last matching name wins, unless one leads to the current step or an earlier one, which
  // ends the lesson at once. From step 4, names found at 6 and 9 lead to 9, while a name found at
  // 3 leaves the lesson.
  for (const std::string& name : ArrayReponsesSuivante) {
    for (const Ref<Object>& step : tasks->children()) {
      if (step->name() != name) continue;
      target = step->sibling_index();
      if (target <= current) return skip_rest_of_lesson();
    }
  }
  if (target < 0) return;
  object().get<NextScript>()->SetTimeline(target);
  set_shown(NextPart, false);
}

void Proposition::skip_rest_of_lesson() {
  // The step is set to 0 before saving, so the saved profile does not point into the lesson being
  // left.
  learner()->currentTimeline = 0;
  SaveSystem::SavePlayer();
  const std::string next = next_scene_of_module();
  scenes().load(next.empty() ? object().get<NextScript>()->menu : next);
}

void Proposition::genereBoutons(std::string nomBouton) {
  const bool forwards = nomBouton == "NextPart";
  // Other names build nothing. Past this test, a name that is neither NextPart nor BacksToPart
  // must be BacksToBegin, which the choice below relies on.
  if (!forwards && nomBouton != "BacksToBegin" && nomBouton != "BacksToPart") return;
  const auto action = forwards                     ? &Proposition::nextPart
                      : nomBouton == "BacksToPart" ? &Proposition::BackToPart
                                                   : &Proposition::BackToBegin;
  const std::string sprite = fmt::format("Images/Buttons/{}double-flèche-arrondie", forwards ? "" : "back-");
  log::info("sprite path {}", sprite);

  // The object gets the very name that advice_button looks up, so the static calls can reach it.
  Object& button = Object::create(nomBouton, lesson_canvas());
  button.add<Button>().clicked.add(*this, [this, action] { (this->*action)(); });
  button.add<Image>().sprite = assets().load<Texture>(sprite);
  button.rect().set_anchored_position({forwards ? 190 : -190, -190});
  button.set_active(false);
}

std::string Proposition::GetLessonPart() {
  const auto step = multiple_choice_step();
  return step ? step->name() : "";
}

}  // namespace rilobix
