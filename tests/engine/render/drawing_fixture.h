#pragma once

#include <gtest/gtest.h>

#include "desktop/window.h"
#include "engine/engine_state.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "support/screen.h"

namespace rilobix {

// A black screen of 100 by 100 pixels that shows `list`.
class DrawingFixture : public testing::Test {
 protected:
  DrawingFixture() {
    renderer.add_pass(Renderer::Layer::kCanvases, [this] { renderer.draw(list); });
  }

  // Counted from the bottom-left corner, as the list does.
  Pixel shown_at(int x, int y) { return renderer.capture().flipped().at(x, y); }

  EngineState engine;
  Window window{{100, 100}, Window::Display::kOffscreen};
  Renderer& renderer = render_state().renderer;
  DrawList list;
};

}  // namespace rilobix
