/*
 * Appends three fixed questions to a list and copies the text of the chosen one, not its index,
 * into the live learner.
 */
#include "profiles/older/recovery_questions.h"

#include "core/learner/player.h"
#include "engine/base/log.h"
#include "engine/ui/controls/dropdown.h"

namespace rilobix {

// Options already in the list stay, so a second call on the same list would add the questions and
// the listener again.
void offer_recovery_questions(Dropdown& list, Component& owner, std::function<void()> on_change) {
  for (const char* question : {"What is your favorite video game?", "Who is your favorite historical figure?",
                               "Who is your favorite actor, musician or artist?"}) {
    list.add_option(question);
  }
  list.changed.add(owner, [on_change = std::move(on_change)](int) { on_change(); });
}

void take_recovery_question(const Dropdown& list) {
  Player::self()->questionPWD = list.chosen_text();
  log::info("questionPWD : {}", list.chosen_text());
}

}  // namespace rilobix
