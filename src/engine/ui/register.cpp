/*
 * Makes the interface known to the engine: its component types, the work it does in the input and
 * layout phases, and its pass in the renderer. The components only hold state and methods; the
 * systems added here are what drives them, and drawing comes in through the renderer instead of a
 * phase.
 */
#include "engine/ui/register.h"

#include "engine/render/renderer.h"
#include "engine/scene/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/events/event_trigger.h"
#include "engine/ui/events/log_line.h"
#include "engine/ui/events/ui_events.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/mask.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/layout/grid_layout.h"
#include "engine/ui/layout/linear_layout.h"
#include "engine/ui/layout/position_constraint.h"
#include "engine/ui/painting.h"
#include "engine/ui/scrolling/carousel.h"
#include "engine/ui/scrolling/scroll_view.h"
#include "engine/ui/scrolling/scrollbar.h"

namespace rilobix {

void register_ui(Registry& registry) {
  registry.add<Canvas>().add<CanvasGroup>().add<RayCaster>().add<EventTrigger>().add<LogLine>();
  registry.add<Graphic>().add<Image>().add<RawImage>().add<Label>().add<Mask>();
  registry.add<Control>().add<Button>().add<Toggle>().add<ToggleGroup>().add<Slider>();
  registry.add<InputField>().add<Dropdown>().add<ScrollView>().add<Scrollbar>().add<Carousel>();
  // The shared bases Layout, LayoutGroup and LinearLayout have pure virtual methods and cannot be
  // created, so only the concrete layouts are added.
  registry.add<HorizontalLayout>().add<VerticalLayout>().add<GridLayout>();
  registry.add<LayoutElement>().add<SizeFitter>().add<PositionConstraint>();

  // The lambda looks up ui_events() when it runs, not at registration.
  registry.system(Phase::input, [] { ui_events().hand_out_input(); });
  registry.system(Phase::layout, [] { ui_events().follow_tab_key(); });
  registry.system(Phase::layout, &Canvas::lay_out);
  registry.system(Phase::layout, &ScrollView::advance);
  registry.system(Phase::layout, &Carousel::advance);
  // Listed after layouts and scrolling, because a constraint copies a position that those may
  // still move.
  registry.system(Phase::layout, &PositionConstraint::apply);

  renderer().add_pass(Renderer::Layer::kCanvases, draw_canvases);
}

}  // namespace rilobix
