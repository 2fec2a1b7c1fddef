/*
 * Declares the function that registers the video component type.
 */
#pragma once

namespace rilobix {

class Registry;

void register_video(Registry& registry);

}  // namespace rilobix
