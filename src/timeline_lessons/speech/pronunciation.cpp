/*
 * Runs the exercise in which the learner repeats words, and a simpler one that shows a single
 * phrase. `ToPronounce` waits for the timeline, says its instructions and presents the first word;
 * from there each judged answer comes back through `go_on`, which picks the next place and has it
 * presented after a pause. `NextWord` either presents that place or ends the series. The place
 * itself is the checker's `compteur`, while `numbers` holds what a random series may still draw.
 */
#include "timeline_lessons/speech/pronunciation.h"

#include <numeric>

#include "core/helpers/find_object.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "engine/timeline/director.h"
#include "engine/ui/graphics/label.h"
#include "timeline_lessons/kit/switches.h"
#include "timeline_lessons/speech/answer_checker.h"
#include "timeline_lessons/speech/phrase_matching.h"
#include "timeline_lessons/stepper/advisor.h"

namespace rilobix {

namespace {

// When the first word is drawn too, three words are asked. With five words, the third draw leaves
// two, and 5 - 2 = 3 is not above the limit; the fourth leaves one, and 4 > 3 ends the series.
constexpr int kRandomDraws = 3;
constexpr const char* kWellDone = "<color=green>Well done :D</color>";

// The parameters are taken by value because a routine outlives the call that starts it, and the
// list may get the single clip added. A filled list wins over the single clip, which plays without
// the pauses.
Routine say_instructions(Ref<AudioSource> voice, Clips list, Clip single) {
  Pacing pacing{.between = 0.5};
  if (list.empty() && single) {
    log::info("{}", single->name);
    list.push_back(single);
    pacing.first = pacing.between = 0;
  }
  if (!list.empty()) co_await playSequentially(voice, list, pacing);
}

}  // namespace

void ToPronounce::describe(Type<ToPronounce>& type) {
  using Self = ToPronounce;
  type.base<WordSeries>()
      .field("consigne", &Self::consigne)
      .field("Consignes", &Self::Consignes)
      .field("words", &Self::words)
      .field("clipsAudio", &Self::clipsAudio)
      .field("rand", &Self::rand)
      .field("AfficherText", &Self::AfficherText)
      .field("goodfeedbackAudio", &Self::goodfeedbackAudio)
      .operation("Begin", &Self::restart);
}

Ref<ToPronounce> ToPronounce::showing() {
  const auto holder = FindObj::RecursiveFindActiveChild(find_object("Recognition"), "ToPronounce");
  return holder ? holder->get<ToPronounce>() : nullptr;
}

void ToPronounce::on_enable() {
  log::info("{} enabled...", name());
  restart();
}

void ToPronounce::restart() {
  // Both enabling the object and the "Begin" operation lead here. Without the stop, two runs of
  // `Begin` would wait side by side and each would present words.
  stop_routines();
  start_routine(Begin());
}

Routine ToPronounce::Begin() {
  // The old word, count and buttons are cleared before the wait, or they would stay in view for
  // the whole length of the timeline.
  set_shown(FindObj::FindChildByName(object().parent(), "TextReco"), false);
  for (const Ref<Object>& button : {PrevWordBtn, NextWordBtn}) set_shown(button, false);
  set_first_text(object(), "");
  show_count("");
  co_await game_seconds(timeline->duration());

  open_series();
  // Only the log entry matters here. The series goes on with a mismatch, and `present` passes a
  // null clip for a word that has none.
  has_a_clip_for_each(words, clipsAudio);
  numbers.resize(words.size());
  // Each run starts again with all places, for four words 0, 1, 2 and 3.
  std::iota(numbers.begin(), numbers.end(), 0);
  if (rand && Consignes.empty() && !consigne) compteur() = draw_word();
  co_await say_instructions(voice(), Consignes, consigne);
  NextWord(compteur());
}

// Past the last word once none is left.
int ToPronounce::draw_word() {
  if (numbers.empty()) return word_count();
  const int drawn = chance::pick(numbers);
  // The places are distinct, so erasing by value removes exactly the one drawn, and no word is
  // drawn twice in a run.
  std::erase(numbers, drawn);
  return drawn;
}

void ToPronounce::go_on(bool right) {
  // A wrong answer leaves the place as it is, so the same word is presented again.
  if (right) compteur() = rand ? draw_word() : compteur() + 1;
  // The routine gets its own copy of the place. At the end it still carries the number past the
  // last word, which makes `NextWord` close the series, although `compteur` is set back to 0
  // below.
  present_after_a_while(compteur());
  if (compteur() < word_count()) return;
  if (const auto record = question_record(); record && !rand)
    Proposition::calculeReponseFauxToPronounce(*record);
  compteur() = 0;
}

void ToPronounce::NextWord(int c) {
  if (c >= word_count()) {
    close_series();
    show_count(kWellDone);
    if (const auto record = question_record(); record && record->ScoreQuestion() == 1)
      say_in_turn({goodfeedbackAudio}, kClosingPraisePacing);
  } else if (rand && word_count() - std::ssize(numbers) > kRandomDraws) {
    log::info("End reco");
    set_shown(micro, false);
    start_blink(stepper_next_icon());
    show_count(kWellDone);
  } else {
    present(c, words, clipsAudio);
    show_count(fmt::format("{}/{}", c + 1, word_count()));
  }
}

void ToPronounce::show_count(std::string_view text) const { set_first_text(object().parent(), text); }

void ToPronounce::on_word_shown() {
  if (rand || AfficherText) object().get<Label>()->set_enabled(true);
}

void ToPronounceText::describe(Type<ToPronounceText>& type) {
  using Self = ToPronounceText;
  type.base<TimelineExercise>()
      .field("player", &Self::user)
      .field("consigne", &Self::consigne)
      .field("Consignes", &Self::Consignes)
      .field("word", &Self::word)
      .field("timeline", &Self::timeline)
      .operation("Begin", &Self::Begin);
}

void ToPronounceText::Begin() {
  const auto micro = recognition_part("TextReco");
  set_shown(micro, false);
  // Instructions replace the phrase: with a list or a single clip, `show_phrase` does not run.
  start_routine(Consignes.empty() && !consigne ? show_phrase(micro)
                                               : say_instructions(voice(), Consignes, consigne));
  timeline->pause();
}

Routine ToPronounceText::show_phrase(Ref<Object> micro) {
  co_await real_seconds(0.2);
  object().get<Label>()->set_text(shown_form(word->text(), learner()->playerName));
  object().get<Label>()->set_enabled(true);
  // The reply control appears only once the voice has finished.
  co_await silence_of(voice());
  set_shown(micro, true);
}

}  // namespace rilobix
