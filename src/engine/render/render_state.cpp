/*
 * Gives access to the current render state and its renderer.
 */
#include "engine/render/render_state.h"

namespace rilobix {

RenderState& render_state() { return Installed<RenderState>::current(); }

Renderer& renderer() { return render_state().renderer; }

}  // namespace rilobix
