#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

// What the recorders have in common.
namespace rilobix {

class Button;
class Player;

// Takes the live learner into `user` when that is not set. Throws when there is none.
Player& learner_in(Ref<Player>& user);

// Lets the recorder, and the learner if there is one, survive scene loads.
void keep_with_learner(Component& recorder, Ref<Player>& user);

// An entry of the gallery folder. Throws when the name would lead out of it.
std::filesystem::path in_gallery(std::string_view name);

// In the gallery: the learner, the session stamp, the active scene and the time of day, then `suffix`.
std::filesystem::path session_capture(const Player& learner, std::string_view suffix);

// The present date and time, as in "2026_3_14_9_5_3".
std::string date_and_time_stamp();

// Writes the button's label in white, and paints its child "Image" red while recording, black otherwise.
void show_recording_state(const Button& button, std::string_view label, bool recording);

}  // namespace rilobix
