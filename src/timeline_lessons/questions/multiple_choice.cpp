/*
 * Runs a multiple-choice question from its set-up to the final answer. Begin resets the toggles,
 * shuffles their places and hooks validateQcm to the validate button. Each validation records the
 * answer, then leads to praise, to another try or to giving up, and the first and last of these go
 * through finish, which unhooks the button and brings up the stepper's next button. Options are
 * known throughout by their index in toggleListe, which must match the order of labels and
 * sonListe. answer_w counts the wrong answers of the current attempt.
 */
#include "timeline_lessons/questions/multiple_choice.h"

#include <algorithm>

#include "core/helpers/find_object.h"
#include "core/languages/language_choice.h"
#include "core/save/save_system.h"
#include "core/widgets/step_animators.h"
#include "core/widgets/text_widgets.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "engine/timeline/director.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/image.h"
#include "lesson_scene/mascots/direction.h"
#include "timeline_lessons/kit/mascot_reactions.h"
#include "timeline_lessons/kit/switches.h"
#include "timeline_lessons/stepper/advisor.h"
#include "timeline_lessons/stepper/next_script.h"

namespace rilobix {

namespace {

constexpr Pacing kPacing{.between = 0.5, .wait = real_seconds};
constexpr double kFastAnswerSeconds = 3;
constexpr double kSlowAnswerSeconds = 10;

// The interface's yellow, green and red for tiles.
constexpr Color kChosen{1, 0.878f, 0.541f, 1};
constexpr Color kRight{0.651f, 0.922f, 0.71f, 1};
constexpr Color kWrong{1, 0.702f, 0.722f, 1};

// Returns 0 when no clip has that name. The length is that of the base clip, not of the one that
// overrides it.
double clip_length(const Animator& animator, std::string_view clip_name) {
  double length = 0;
  // Naming the controller here keeps it alive for the whole loop over its pairs.
  for (const OverrideController clips(*animator.controller()); const ClipOverride& each : clips.pairs()) {
    log::info("{}: {:g}", each.base->name, each.base->length());
    if (each.base->name == clip_name) length = each.base->length();
  }
  return length;
}

}  // namespace

void AudioByLanguage::describe(Type<AudioByLanguage>& type) {
  using Self = AudioByLanguage;
  type.field("language", &Self::language)
      .field("goodAnswerAudioSource", &Self::goodAnswerAudioSource)
      .field("goodAnswerAudioTarget", &Self::goodAnswerAudioTarget)
      .field("badAnswerAudio", &Self::badAnswerAudio)
      .field("PrebadAnswer", &Self::PrebadAnswer)
      .field("GoodSound", &Self::GoodSound)
      .field("noAnswerAudio", &Self::noAnswerAudio)
      .field("feedbackAudio", &Self::feedbackAudio)
      .field("sonListe", &Self::sonListe)
      .field("labels", &Self::labels);
}

void QcmScript::describe(Type<QcmScript>& type) {
  using Self = QcmScript;
  type.base<TimelineExercise>()
      .field("Rilo", &Self::Rilo)
      .field("Bix", &Self::Bix)
      .field("dubsByLanguage", &Self::dubsByLanguage)
      .field("goodAnswerAudio", &Self::goodAnswerAudio)
      .field("goodAnswerAudioEn", &Self::goodAnswerAudioEn)
      .field("goodAnswerAudioFr", &Self::goodAnswerAudioFr)
      .field("badAnswerAudio", &Self::badAnswerAudio)
      .field("PrebadAnswer", &Self::PrebadAnswer)
      .field("GoodSound", &Self::GoodSound)
      .field("noAnswerAudio", &Self::noAnswerAudio)
      .field("feedbackAudio", &Self::feedbackAudio)
      .field("sonListe", &Self::sonListe)
      .field("toggleListe", &Self::toggleListe)
      .field("goodToggle", &Self::goodToggle)
      .field("validateGo", &Self::validateGo)
      .field("timeline", &Self::timeline)
      .field("Action", &Self::Action)
      .field("ActionIfBadAnswer", &Self::ActionIfBadAnswer)
      .operation("Begin", &Self::Begin)
      .operation("validateQcm", &Self::validateQcm)
      .operation("colorBtn", &Self::colorBtn)
      .operation("PlaySound", &Self::PlaySound);
}

// The component's own clips serve as the record for an exercise without a set. A chosen set that
// lacks option sounds or the prompt to choose borrows the component's. goodAnswerAudio has no
// place in the record, so praise reads it directly.
AudioByLanguage QcmScript::clips() const {
  const AudioByLanguage own{.goodAnswerAudioSource = goodAnswerAudioEn,
                            .goodAnswerAudioTarget = goodAnswerAudioFr,
                            .badAnswerAudio = badAnswerAudio,
                            .PrebadAnswer = PrebadAnswer,
                            .GoodSound = GoodSound,
                            .noAnswerAudio = noAnswerAudio,
                            .feedbackAudio = feedbackAudio};
  AudioByLanguage chosen = record_for_language(dubsByLanguage, own);
  if (chosen.sonListe.empty()) chosen.sonListe = sonListe;
  if (!chosen.noAnswerAudio) chosen.noAnswerAudio = noAnswerAudio;
  return chosen;
}

void QcmScript::on_create() {
  if (!Rilo) Rilo = find_mascot_by_name("Rilo");
  if (!Bix) Bix = find_mascot_by_name("Bix");
  // The button is taken from the field, then from the stepper, then by name from the canvas. It
  // may still be null after that, which is why its users test it.
  if (!validateGo && NextScript::self()) validateGo = NextScript::self()->validateButton;
  if (!validateGo) validateGo = FindObj::RecursiveFindChild(lesson_canvas(), "ValidateButton");
}

void QcmScript::Begin() {
  // Activating the object runs on_enable, which calls Begin again, so going on from here would do
  // the set-up twice.
  if (!object().active()) return object().set_active(true);
  stop_routines();
  start_attempt();
  // exchange returns the old value: the first Begin sees false and clears the saved answers, while
  // later ones see true and file the previous attempt.
  std::exchange(has_begun_, true) ? file_last_attempt() : clear_answers(learner(), timeline->name());
  answer_w = 0;
  reset_options();
  offer_validation();
  set_shown(ActionIfBadAnswer, false);
  if (const auto stepper = NextScript::self()) set_shown(stepper->nextButton, false);
}

void QcmScript::reset_options() {
  const std::vector<std::string> labels = clips().labels;
  const bool arabic = learner() && text::contains(learner()->languageApp, "ar");
  std::vector<Ref<Object>> options;
  for (const Ref<Toggle>& toggle : toggleListe) {
    Object& option = toggle->object();
    toggle->set_on(false);
    coloriate(*toggle, kWhite);
    // Labels go by list index, before the shuffle. Toggles beyond the last label keep the text
    // they have.
    if (const std::size_t index = options.size(); index < labels.size())
      set_first_text(option, arabic ? shape_arabic(labels[index], false, true) : labels[index]);
    if (const auto icon = FindObj::RecursiveFindChild(option, "ImageSon"))
      start_blink(icon, fifth_second_blink(1.5, 3));
    options.emplace_back(option);
  }
  // at() throws on an empty list, so the exercise needs at least one toggle.
  set_shown(options.at(0)->parent(), true);
  // Only this local list is handed over, so the indexes in toggleListe still fit the labels and
  // sounds.
  shuffle_places(options);
}

void QcmScript::offer_validation() {
  if (!validateGo) return;
  // Without this, a second Begin would add a second handler and one press would validate twice.
  detach_validation();
  validateGo->set_active(true);
  validateGo->get<Button>()->clicked.add(*this, [this] { validateQcm(); });
}

void QcmScript::detach_validation() {
  if (const auto button = validateGo ? validateGo->get<Button>() : nullptr) button->clicked.remove(*this);
}

// If several toggles are on, the first in the list counts.
int QcmScript::checkIndexSelected() const {
  const auto on =
      std::ranges::find_if(toggleListe, [](const Ref<Toggle>& option) { return option->is_on(); });
  return on == toggleListe.end() ? -1 : static_cast<int>(on - toggleListe.begin());
}

void QcmScript::coloriate(Toggle& t, Color c) {
  t.colors.normal = t.colors.highlighted = t.colors.selected = c;
  if (const auto icon = FindObj::RecursiveFindChild(t.object(), "ImageSound")) icon->get<Image>()->color = c;
}

void QcmScript::colorBtn() {
  for (const Ref<Toggle>& option : toggleListe) coloriate(*option, option->is_on() ? kChosen : kWhite);
}

// Stays silent when no option is on, when the option has no sound, or when the voice is missing or
// at volume 0.
void QcmScript::PlaySound() {
  const int index = checkIndexSelected();
  const Clips sounds = clips().sonListe;
  if (index >= 0 && index < std::ssize(sounds) && voice() && voice()->volume() != 0) say(sounds[index]);
}

void QcmScript::validateQcm() {
  const int index = checkIndexSelected();
  // Validating without a choice only plays the prompt: it is not recorded and uses up no attempt.
  if (index < 0) {
    log::info("Pas de réponse");
    return say(clips().noAnswerAudio);
  }
  const bool right = isQcmCorrect(index);
  // Clearing has to come first, or it would erase the answer just recorded.
  clear_answers(learner(), timeline->name());
  record_answer(right, timeline->name());
  count_answer(right);
  coloriate(*toggleListe[index], right ? kRight : kWrong);
  // This must come before the branches, because they start routines of their own.
  stop_routines();
  if (right) {
    finish();
    praise();
  } else {
    Proposition::calculeTempsReponseFaux(date1, kSlowAnswerSeconds);
    // The count goes up before the comparison. With three toggles, the first and second wrong
    // answers give 1 and 2 and ask again, and the third gives 3 and ends the question.
    ++answer_w < std::ssize(toggleListe) ? ask_again() : give_up();
  }
  SaveSystem::SavePlayer();
}

void QcmScript::praise() {
  log::info("Bon");
  const AudioByLanguage set = clips();
  if (const int count = std::ssize(set.goodAnswerAudioSource); count > 0) {
    // One draw serves both lists, so the French clip matches the praise. If the French list is
    // shorter, its part is null.
    const int drawn = chance::integer(0, count);
    const Clip in_french =
        drawn < std::ssize(set.goodAnswerAudioTarget) ? set.goodAnswerAudioTarget[drawn] : nullptr;
    say_in_turn({set.goodAnswerAudioSource[drawn], in_french}, kPacing);
    react(set.goodAnswerAudioSource[drawn], kThumbsUp);
  } else if (dubsByLanguage.empty()) {
    say(goodAnswerAudio);
    react(goodAnswerAudio, kThumbsUp);
  }
  if (learner()) Proposition::calculeTempsReponseCorrect(date1, *learner(), *this, kFastAnswerSeconds);
}

void QcmScript::ask_again() {
  log::info("Faux ! Try again : {}", answer_w);
  const AudioByLanguage set = clips();
  if (set.feedbackAudio.empty())
    return say(dubsByLanguage.empty() || !voice() ? noAnswerAudio : voice()->clip());
  // The hint is captured as a reference of its own, so the callback doesn't depend on this
  // component's field when it runs.
  const auto start_hint = [hint = Action] {
    if (const auto animation = hint ? hint->get<SacaleIt>() : nullptr) animation->ScaleIt(true);
  };
  start_routine(
      playSequentially(voice(), {chance::pick(set.feedbackAudio), set.noAnswerAudio}, kPacing, start_hint));
}

void QcmScript::give_up() {
  log::info("Faux");
  finish();
  const AudioByLanguage set = clips();
  const bool has_set = !dubsByLanguage.empty();
  // Without GoodSound only the bad-answer clip is said. With it, all three play in turn, unless a
  // set exists and has no bad-answer clip, in which case nothing is said.
  if (!set.GoodSound) {
    say(set.badAnswerAudio);
  } else if (set.badAnswerAudio || !has_set) {
    say(nullptr);
    say_in_turn({set.PrebadAnswer, set.badAnswerAudio, set.GoodSound}, kPacing);
  }
  if (set.GoodSound || !has_set) react(set.badAnswerAudio, kShakeHead);
  if (!ActionIfBadAnswer) return;
  ActionIfBadAnswer->set_active(true);
  start_blink(ActionIfBadAnswer, fifth_second_blink(5.5, 0.5));
}

void QcmScript::finish() {
  answer_w = 0;
  detach_validation();
  set_shown(validateGo, false);
  // Skips whatever is left of the step's timeline, now that the question is settled.
  timeline->set_time(timeline->duration());
  const auto stepper = NextScript::self();
  if (!stepper) return;
  set_shown(stepper->nextButton, true);
  stepper->show_next_button(true);
  start_blink(stepper->nextButton, fifth_second_blink(1.5, 6));
}

void QcmScript::react(const Clip& clip, const std::string& gesture) const {
  // The clip's name tells who speaks. Without a clip or a speaker nobody reacts, and a speaker
  // other than Rilo is taken to be Bix.
  const std::string_view speaker = clip ? speaker_of(clip->name) : "";
  if (const auto mascot = speaker == "Rilo" ? Rilo : Bix; mascot && !speaker.empty())
    FeedbackAnimation(*mascot, gesture);
}

void QcmScript::FeedbackAnimation(const Object& avatar, const std::string& animationName) const {
  log::info("Cmp: {} {} {}", avatar.name(), Rilo ? Rilo->name() : "", Bix ? Bix->name() : "");
  for (const Ref<Object>& mascot : {Rilo, Bix}) {
    // The avatar's name only has to contain the mascot's, so "Rilo 2" matches "Rilo". The gesture
    // is set on this exercise's mascot, not on the avatar passed in.
    if (!mascot || !text::contains(avatar.name(), mascot->name())) continue;
    if (const auto animator = mascot->get<Animator>()) animator->set_bool(animationName, true);
  }
}

// The arguments are taken by value because the routine outlives the call that starts it.
Routine QcmScript::AnimClipTime(Ref<Animator> anim, std::string animName) {
  timeline->clock = DirectorClock::audio;
  anim->play(animName);
  const double length = clip_length(*anim, animName);
  log::info("AnimTime: {:g}", length);
  // An unknown clip has length 0, so there is then nothing to wait for. The clock afterwards
  // becomes unscaled, whatever it was before.
  co_await game_seconds(length);
  timeline->clock = DirectorClock::unscaled;
}

}  // namespace rilobix
