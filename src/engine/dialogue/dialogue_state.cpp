/*
 * Fetches from Installed the state that holds the dialogue language.
 */
#include "engine/dialogue/dialogue_state.h"

namespace rilobix {

DialogueState& dialogue_state() { return Installed<DialogueState>::current(); }

}  // namespace rilobix
