#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/scene/component.h"

namespace rilobix {

class Texture;

using PickedPicture = std::function<void(const std::filesystem::path&, std::shared_ptr<Texture>)>;

// Opens the gallery picker, unless it is open. `use` runs only when a picture was chosen that can be read,
// and while `owner` lives.
void pick_picture(Component& owner, int longest_side, PickedPicture use);

}  // namespace rilobix
