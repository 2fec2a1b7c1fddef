#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace rilobix {

class Dropdown;

// Appends the password-recovery questions to the list. `on_change` runs at each change while `owner` lives.
void offer_recovery_questions(Dropdown& list, Component& owner, std::function<void()> on_change);

// Makes the chosen one the live learner's question, without saving.
void take_recovery_question(const Dropdown& list);

}  // namespace rilobix
