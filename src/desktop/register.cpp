/*
 * Adds three desktop classes to the given registry in one chain of calls.
 */
#include "desktop/register.h"

#include "desktop/media/cropper.h"
#include "desktop/media/file_dialog.h"
#include "desktop/speech/speech_session.h"
#include "engine/scene/registry.h"

namespace rilobix {

void register_desktop(Registry& registry) { registry.add<SpeechSession>().add<FileDialog>().add<Cropper>(); }

}  // namespace rilobix
