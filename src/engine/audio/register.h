/*
 * Declares the call that adds the audio system to a Registry.
 */
#pragma once

namespace rilobix {

class Registry;

void register_audio(Registry& registry);

}  // namespace rilobix
