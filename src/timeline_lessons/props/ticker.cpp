/*
 * Sets up a repeating call on enabling, which on_disable cancels so that calls don't pile up.
 */
#include "timeline_lessons/props/ticker.h"

#include "engine/scene/type.h"

namespace rilobix {

void Ticker::describe(Type<Ticker>& type) {
  type.field("period", &Ticker::period).field("ticked", &Ticker::ticked);
}

void Ticker::on_enable() {
  call_every(period, period, [this] { ticked.raise(); });
}

}  // namespace rilobix
