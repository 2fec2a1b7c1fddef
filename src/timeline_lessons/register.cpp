#include "timeline_lessons/register.h"

#include "engine/scene/registry.h"
#include "timeline_lessons/numbers/number_practice.h"
#include "timeline_lessons/tracing/sprite_buttons.h"
#include "timeline_lessons/tracing/strokes.h"
#include "timeline_lessons/tracing/writing_handler.h"

namespace rilobix {

void register_timeline_lessons(Registry& registry) {
  registry.add<Nombre2Lettres>();

  registry.add<WritingHandler>();
  registry.add<TracingPart>();
  registry.add<TracingPoint>();
  registry.add<AlphabetButton>();
  registry.add<InputsHandler>();
  registry.add<Events>();
  registry.add<Responsive>();
}

}  // namespace rilobix
