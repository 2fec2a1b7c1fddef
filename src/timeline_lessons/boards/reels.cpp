/*
 * Fills reels with repeated options and lets each turn endlessly until it settles on one element.
 * RouletteHandler prepares the reels in on_start: it fills them, has the layout computed, and then
 * lets each RouletteDrag measure its own grid. After that the scroll view's events and the frame
 * step work on the same content height and velocity: OnValueChanged wraps the height and notices a
 * new nearest element, while on_frame pulls a slow reel onto its resting place.
 */
#include "timeline_lessons/boards/reels.h"

#include <cmath>

#include "core/helpers/children.h"
#include "core/helpers/find_object.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/type.h"
#include "engine/ui/events/ui_events.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/grid_layout.h"
#include "engine/ui/scrolling/scroll_view.h"

namespace rilobix {

namespace {

// Repeating the list gives a short one enough length to scroll through: three options make 48
// elements.
constexpr int kCopies = 16;
constexpr float kSnapSpeed = 200;
constexpr float kStartOffset = 30;  // shows that the reel can move

void show_option(Object& element, const RouletteHandler::Option& option) {
  if (const auto image = element.in_children<Image>(Inactive::include)) {
    image->sprite = option.image;
    // The flag is set both ways, so an element that was blank before shows its picture again when
    // it is filled anew.
    image->set_enabled(option.image != nullptr);
  }
  if (const auto label = element.in_children<Label>(Inactive::include)) {
    label->set_text(option.text);
    label->set_enabled(!option.text.empty());
  }
}

}  // namespace

void RouletteHandler::Option::describe(Type<Option>& type) {
  type.field("image", &Option::image).field("text", &Option::text);
}

void RouletteHandler::Slot::describe(Type<Slot>& type) { type.field("options", &Slot::options); }

void RouletteHandler::describe(Type<RouletteHandler>& type) {
  type.field("slots", &RouletteHandler::slots)
      .field("SlotsContainer", &RouletteHandler::SlotsContainer)
      .operation("Populate", &RouletteHandler::Populate)
      .operation("ForceRotateAll", &RouletteHandler::ForceRotateAll);
}

void RouletteHandler::on_start() {
  if (!SlotsContainer)
    SlotsContainer = FindObj::FindObjectInChilds(object().parent()->children().back(), "SlotMachine");
  // With four slots and three reels, the last reel is cloned. This comes before Populate, so that
  // the copy gets the options of the fourth slot.
  if (std::ssize(slots) == nbrOfSlots + 1 && SlotsContainer->child_count() < std::ssize(slots))
    SlotsContainer->children().back()->clone(SlotsContainer);
  Populate();
  // Init reads the positions of the elements, so the layout has to be brought up to date after
  // Populate has filled the grid and before any reel is measured.
  update_layout(*SlotsContainer);
  for (const auto& reel : SlotsContainer->all_in_children<RouletteDrag>(Inactive::include)) reel->Init();
}

void RouletteHandler::Populate() {
  for (int reel = 0; reel < std::ssize(slots) && reel < SlotsContainer->child_count(); ++reel) {
    Object& content = *SlotsContainer->child(reel).in_children<ScrollView>(Inactive::include)->content;
    const std::vector<Option>& options = slots[reel].options;
    // An empty option list makes the bound 0, so the modulo by its size is not reached.
    for (int index = 0; index < kCopies * std::ssize(options); ++index)
      show_option(child_from_template(content, index), options[index % options.size()]);
  }
}

void RouletteHandler::ForceRotateAll() {
  // Each reel draws its own speed, far above kSnapSpeed, so on_frame leaves it alone until it has
  // slowed down.
  for (const auto& reel : SlotsContainer->all_in_children<ScrollView>())
    reel->velocity = {0, chance::integer(10'000, 50'000)};
}

void RouletteDrag::describe(Type<RouletteDrag>& type) {
  type.field("scrollRect", &RouletteDrag::scrollRect)
      .field("scrollSound", &RouletteDrag::scrollSound)
      .operation("Init", &RouletteDrag::Init)
      .operation("OnValueChanged", &RouletteDrag::OnValueChanged)
      .operation("OnEndScroll", &RouletteDrag::OnEndScroll);
}

void RouletteDrag::on_create() {
  if (!scrollRect) scrollRect = object().get<ScrollView>();
}

float RouletteDrag::height() const { return scrollRect->content->rect().anchored_position().y; }

void RouletteDrag::set_height(float height) const {
  RectTransform& rect = scrollRect->content->rect();
  rect.set_anchored_position({rect.anchored_position().x, height});
}

void RouletteDrag::Init() {
  on_create();
  const GridLayout& grid = *scrollRect->content->get<GridLayout>();
  pad = grid.cell_size.y / 2 + grid.padding.y;
  set_height(FindNearestElementPosition().second - kStartOffset);
  PassOnElementAction();
}

// With a pad of 130, an element at local height -300 rests when the content stands at 170. The
// first element is taken whatever its distance, and a tie goes to the later one. Without elements
// the result is null and the present height.
std::pair<Ref<Object>, float> RouletteDrag::FindNearestElementPosition() const {
  const float now = height();
  std::pair<Ref<Object>, float> nearest{nullptr, now};
  for (const Ref<Object>& element : scrollRect->content->children()) {
    const float at_rest = -(element->local_position().y + pad);
    if (!nearest.first || std::abs(now - at_rest) <= std::abs(now - nearest.second))
      nearest = {element, at_rest};
  }
  return nearest;
}

void RouletteDrag::on_frame() {
  if (ui_events().dragged() == &scrollRect->object()) return;
  const float speed = std::abs(scrollRect->velocity.y);
  if (speed >= kSnapSpeed) isCorrectingPosition = false;
  // A reel snaps when it creeps, or when OnEndScroll has asked for it: 150 snaps, 250 rolls on,
  // and 0 snaps only on request. The exchange uses the request up, and stop() below brings the
  // speed to 0, so the next frame leaves the reel where it is.
  if (!std::exchange(isCorrectingPosition, false) && (speed == 0 || speed >= kSnapSpeed)) return;
  set_height(FindNearestElementPosition().second);
  scrollRect->stop();
}

// A reel that is let go at a standstill has to settle too.
void RouletteDrag::OnEndScroll() { isCorrectingPosition = true; }

void RouletteDrag::OnValueChanged() {
  const float limit = scrollRect->content->rect().size().y / 2 - pad;
  if (std::abs(height()) > limit) {
    log::warning("flipping!");
    // Past one end the content jumps to the other: with a limit of 1870, a height of 1875 becomes
    // -1870.
    set_height(std::copysign(limit, -height()));
    scrollRect->velocity /= 2;
  }
  if (FindNearestElementPosition().first != selected) PassOnElementAction();
}

void RouletteDrag::PassOnElementAction() {
  selected = FindNearestElementPosition().first;
  if (scrollSound) object().get_or_add<AudioSource>().play(scrollSound);
}

}  // namespace rilobix
