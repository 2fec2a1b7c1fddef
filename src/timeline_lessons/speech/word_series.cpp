/*
 * Carries a series of words from its opening, through paging and presenting, to its close. A
 * derived class calls `open_series`, then its `NextWord` chooses between `present` and
 * `close_series`. Two routines are tracked: `waiting_` is the pause before a word, and
 * `presenting_` speaks it, shows it and then offers the reply control. Starting either one stops
 * its predecessor. The current place is shared with the answer checker, so judging and paging work
 * on the same number.
 */
#include "timeline_lessons/speech/word_series.h"

#include <algorithm>

#include "core/helpers/find_object.h"
#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "engine/timeline/director.h"
#include "engine/ui/controls/button.h"
#include "timeline_lessons/kit/switches.h"
#include "timeline_lessons/speech/answer_checker.h"
#include "timeline_lessons/speech/phrase_matching.h"

namespace rilobix {

void WordSeries::describe(Type<WordSeries>& type) {
  type.base<TimelineExercise>()
      .field("player", &WordSeries::user)
      .field("timeline", &WordSeries::timeline)
      .field("PrevWordBtn", &WordSeries::PrevWordBtn)
      .field("NextWordBtn", &WordSeries::NextWordBtn)
      .operation("NextWord", &WordSeries::NextWord)
      .operation("NextWordBttn", &WordSeries::NextWordBttn)
      .operation("PrevWordBttn", &WordSeries::PrevWordBttn)
      .operation("reponse", &WordSeries::reponse);
}

void WordSeries::on_create() { lessonPart = timeline->name(); }

// Returns a reference into the component on "Main Camera", so assigning to it moves the checker as
// well. The camera must carry a `KeywordScript`.
int& WordSeries::compteur() { return KeywordScript::of_camera()->compteur; }

void WordSeries::open_series() {
  // A wait left from an earlier attempt would otherwise call `NextWord` in the middle of the new
  // one.
  waiting_.stop();
  file_last_attempt();
  bind(PrevWordBtn, "PrevWord", &WordSeries::PrevWordBttn);
  bind(NextWordBtn, "NextWord", &WordSeries::NextWordBttn);
  micro = recognition_part("TextReco");
  set_shown(micro, false);
  compteur() = 0;
}

void WordSeries::bind(Ref<Object>& button, std::string_view name, void (WordSeries::*action)()) {
  // `button` refers to the member itself, so an object found by name is kept for the later calls
  // that show or hide it.
  if (!button) button = FindObj::RecursiveFindChild(timeline->object(), name);
  if (!button) return;
  button->set_active(true);
  Event<>& clicked = button->get<Button>()->clicked;
  // The series can be opened again, and without this removal each opening would add a handler, so
  // that one click would turn several pages.
  clicked.remove(*this);
  clicked.add(*this, [this, action] { (this->*action)(); });
}

bool WordSeries::has_a_clip_for_each(const std::vector<std::string>& words, const Clips& clips) {
  if (words.size() != clips.size()) log::error("Nb de clips différent de nb de mots");
  return words.size() == clips.size();
}

void WordSeries::NextWordBttn() { turn_to(compteur() + 1); }

void WordSeries::PrevWordBttn() {
  set_shown(FindObj::RecursiveFindChild(timeline->object(), "Recognition"), true);
  turn_to(std::max(compteur() - 1, 0));
}

void WordSeries::turn_to(int index) {
  compteur() = index;
  // An answer would otherwise be taken for a word that is not showing yet.
  presenting_.stop();
  set_shown(micro, false);
  present_after_a_while(index);
  say_in_turn({KeywordScript::of_camera()->reaction_clip(false)});
  // On the last of four words, place 3, the button sets the place to 4: it hides itself, the
  // checker accepts no answer for that place, and after the wait `NextWord(4)` ends the series.
  set_shown(NextWordBtn, index < word_count());
}

void WordSeries::present_after_a_while(int index) {
  // With quick clicks only the last one leads to a word, because each new wait replaces the one
  // before.
  waiting_.stop();
  waiting_ = start_routine(PrononceWord(index));
}

Routine WordSeries::PrononceWord(int index) {
  co_await game_seconds(2);
  NextWord(index);
}

void WordSeries::present(int index, const std::vector<std::string>& words, const Clips& clips) {
  set_shown(PrevWordBtn, index > 0);
  presenting_.stop();
  // The routine receives its own copy of the wording, which has to last through its waits. A place
  // beyond the clips gets null, and the word is then shown without a voice.
  presenting_ =
      start_routine(say_and_show(words.at(index), index < std::ssize(clips) ? clips[index] : nullptr));
}

// The voice starts after 0.2 seconds and the text follows 0.5 seconds later, so the learner hears
// the word before reading it. The reply control waits until the voice is silent.
Routine WordSeries::say_and_show(std::string forms, Clip clip) {
  co_await real_seconds(0.2);
  if (clip) log::info("play: {}", clip->name);
  say(clip);
  co_await real_seconds(0.5);
  set_first_text(object(), shown_form(forms, learner()->playerName));
  on_word_shown();
  co_await silence_of(voice());
  set_shown(micro, true);
}

void WordSeries::close_series() {
  log::info("End words");
  // A presentation still under way would put its text back and show the reply control after the
  // end.
  presenting_.stop();
  set_first_text(object(), "");
  start_blink(stepper_next_icon());
  timeline->resume();
  set_shown(NextWordBtn, false);
  set_shown(micro, false);
}

}  // namespace rilobix
