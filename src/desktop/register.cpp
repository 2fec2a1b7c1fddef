#include "desktop/register.h"

#include "desktop/speech/speech_session.h"
#include "engine/scene/registry.h"

namespace rilobix {

void register_desktop(Registry& registry) { registry.add<SpeechSession>(); }

}  // namespace rilobix
