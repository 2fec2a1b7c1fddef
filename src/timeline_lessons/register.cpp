/*
 * Adds the component types of the timeline lessons to a scene registry, in one function that the
 * caller runs with its own `Registry`. The function keeps no state of its own: what it does is the
 * list of types it names, so a new lesson component needs its header included above and an `add`
 * here. The lines follow the kinds of exercise, from number practice and tracing through questions
 * and boards to speech and props.
 */
#include "timeline_lessons/register.h"

#include "engine/scene/registry.h"
#include "timeline_lessons/boards/drag_and_drop.h"
#include "timeline_lessons/boards/falling_tiles.h"
#include "timeline_lessons/boards/put_in_order.h"
#include "timeline_lessons/boards/reels.h"
#include "timeline_lessons/numbers/number_practice.h"
#include "timeline_lessons/props/scenery_mover.h"
#include "timeline_lessons/props/section_replay.h"
#include "timeline_lessons/props/shuffler.h"
#include "timeline_lessons/props/ticker.h"
#include "timeline_lessons/questions/multiple_choice.h"
#include "timeline_lessons/questions/true_or_false.h"
#include "timeline_lessons/speech/answer_checker.h"
#include "timeline_lessons/speech/open_question.h"
#include "timeline_lessons/speech/pronunciation.h"
#include "timeline_lessons/speech/recording_button.h"
#include "timeline_lessons/stepper/advisor.h"
#include "timeline_lessons/stepper/next_script.h"
#include "timeline_lessons/stepper/stage_hand.h"
#include "timeline_lessons/stepper/start_gate.h"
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

  registry.add<NextScript>().add<Proposition>().add<StageHand>().add<StartGate>();
  registry.add<QcmScript>().add<VoF_Script>();
  registry.add<DragHandler>().add<DropHandler>().add<DragRotate>();
  registry.add<DragHandlerRearrange>().add<DropHandlerRearrange>();
  registry.add<TetrisHandler>().add<DragHandlerV2>().add<DropHandlerV2>();
  registry.add<RouletteHandler>().add<RouletteDrag>();
  // `ToPronounce` is listed but its base `WordSeries` is not: that class is abstract, and its
  // fields come in through `type.base<WordSeries>()` in the description of each derived type.
  registry.add<KeywordScript>().add<ToPronounce>().add<ToPronounceText>();
  registry.add<OpenQuestion>().add<DictationHandler>();
  registry.add<MoveBetween2Points>().add<Permuter>().add<PlayTimeline>().add<Ticker>();
}

}  // namespace rilobix
