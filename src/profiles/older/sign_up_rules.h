#pragma once

#include <string>
#include <string_view>

namespace rilobix {

class Player;

// Whether no save file has that name, case aside.
bool is_free_name(std::string_view name);

// The older pages write what is typed straight into the live learner. This makes room for it: a learner who
// came from a file gives way to a blank one of the same language. The name and the photo are emptied.
void begin_sign_up(Player& player);

// Makes the live learner a new one, who keeps only the language and what was entered since the last save:
// password, recovery question and answer, and photo.
void finish_sign_up(Player& player, std::string name, std::string first_scene);

// Older profiles hold the answer as it was typed, newer ones its digest. An empty answer is never right.
bool is_right_answer(std::string_view typed, std::string_view stored);

}  // namespace rilobix
