/*
 * Builds and pages the row of slots and the Y axis that the graphs share, using panel parts found
 * by tag. graphUiLinker collects those parts on creation, and PagedGraph::set_up then binds the
 * buttons, fills `info` and draws the axis, so it must run before a row is laid out. lay_out_row
 * replaces the slots for a new list, and page_to refills them through the derived class's
 * fill_slot. Paging thus never creates or destroys slots, and changing the divisions redraws the
 * axis without touching the row.
 */
#include "progress/statistics/graph_panel.h"

#include <cmath>

#include "core/helpers/children.h"
#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace rilobix {
namespace {

constexpr float kYLabelX = -40;

// Empties the list before the first object goes, so it holds no destroyed objects and can be
// filled again at once.
void destroy_all(std::vector<Ref<Object>>& objects) {
  for (const Ref<Object>& object : std::exchange(objects, {})) object->destroy_now();
}

// Without a holder the part keeps its value, which leaves it null for a tag that the panel lacks.
template <class T>
void take(Ref<T>& part, const Ref<Object>& holder) {
  if (holder) part = holder->get<T>();
}

}  // namespace

void graphUiLinker::on_create() {
  container = tagged("GraphContainer");
  backGround = tagged("bgGraphContainer");
  labelsANDSeparators = tagged("labelsANDseparators");
  linesConnectingDotsContainer = tagged("linesConnectingDotsContainer");
  xLabelTemplate = tagged("xLabel");
  yLabelTemplate = tagged("yLabel");
  xSeparatorTemplate = tagged("xSeparator");
  ySeparatorTemplate = tagged("ySeparator");
  graphScoreBubble = tagged("graphScoreBubble");
  take(TitleImage, tagged("graphTitleImage"));
  take(moreDivisionsButton, tagged("moreDivisionsBtn"));
  take(lessDivisionsButton, tagged("lessDivisionsBtn"));
  take(nextElementBtn, tagged("nextElementBtn"));
  take(previousElementBtn, tagged("previousElementBtn"));
  take(graphNbreWrongAnswers, tagged("graphNbreWrongAnswers"));
  take(graphNbreCorrectAnswers, tagged("graphNbreCorrectAnswers"));
  take(graphDuration, tagged("graphDuration"));
  take(graphProgress, tagged("graphProgress"));
  take(graphProgressText, tagged("graphProgressText"));
  take(graphScoreBubbleText, tagged("scoreText"));
}

Ref<Object> graphUiLinker::tagged(std::string_view tag) const {
  return Extensions::FindChildByCondition(
      object(), [&](Object& part) { return part.tag() == tag; }, true);
}

// Each corner is converted on its own, so a rotated or scaled rectangle gives its true corners in
// the world.
std::array<Vec3, 4> graphUiLinker::getcorners_WorldSpace(const Ref<Object>& rectangle) {
  if (!rectangle) return {};
  const auto [low, high] = rectangle->rect().bounds();
  const auto corner = [&](float x, float y) { return rectangle->to_world({x, y, 0}); };
  return {corner(low.x, low.y), corner(low.x, high.y), corner(high.x, high.y), corner(high.x, low.y)};
}

void graphUiLinker::show_counts(const element& figures) const {
  graphNbreCorrectAnswers->set_text(std::to_string(figures.nbreCorrectAnswers));
  graphNbreWrongAnswers->set_text(std::to_string(figures.nbreWrongAnswers));
}

// `progress` is a percentage: 33.2 fills 0.332 of the image and reads "34%". Rounding up lets even
// slight progress show as 1%.
void graphUiLinker::show_figures(const element& figures, float seconds, float progress) const {
  show_counts(figures);
  graphDuration->set_text(format_duration(seconds));
  graphProgress->fill_amount = progress / 100;
  graphProgressText->set_text(fmt::format("{:.0f}%", std::ceil(progress)));
}

void graphUiLinker::show_title(std::shared_ptr<Texture> picture) const {
  // A panel may do without a title picture.
  if (!TitleImage) return;
  // Without a sprite an image would be a plain square.
  TitleImage->set_enabled(picture != nullptr);
  // Must follow the null test above, since the move leaves `picture` empty.
  TitleImage->sprite = std::move(picture);
}

void PagedGraph::describe(Type<PagedGraph>& type) {
  type.field("graphUi", &PagedGraph::graphUi)
      .field("minElementWidth", &PagedGraph::minElementWidth)
      .field("maxElementWidth", &PagedGraph::maxElementWidth)
      .field("X_endOffset", &PagedGraph::X_endOffset)
      .field("startOffset", &PagedGraph::startOffset)
      .operation("onClickMoreDivisionsButton", &PagedGraph::onClickMoreDivisionsButton)
      .operation("onClickLessDivisionsButton", &PagedGraph::onClickLessDivisionsButton);
}

// Meant to run once per graph: a second run would bind the buttons again, so that one click paged
// twice, and would draw a second axis over the first.
void PagedGraph::set_up(bool with_axis) {
  if (!graphUi) graphUi = object().get<graphUiLinker>();
  graphUi->moreDivisionsButton->clicked.add(*this, [this] { onClickMoreDivisionsButton(); });
  graphUi->lessDivisionsButton->clicked.add(*this, [this] { onClickLessDivisionsButton(); });
  graphUi->nextElementBtn->clicked.add(*this, [this] { onClickNextElementBtn(); });
  graphUi->previousElementBtn->clicked.add(*this, [this] { onClickPreviousElementBtn(); });
  // This maximum is shared by all elements, and updateYlabels reads it, so it is set before the
  // axis is drawn.
  element::maxScore() = graphInfo::kMaxScore;
  // Replaces the whole geometry: the divisions return to their default of 10, and elementWidth
  // stays 0 until a row is laid out.
  info = {.minElementWidth = minElementWidth,
          .maxElementWidth = maxElementWidth,
          .X_startOffset = startOffset.x,
          .X_endOffset = X_endOffset,
          .Y_startOffset = startOffset.y};
  if (with_axis) updateYlabels();
}

float PagedGraph::height_of(float score) const {
  return info.height_of(score, graphUi->backGround->rect().size().y);
}

Object& PagedGraph::place_copy(const Ref<Object>& original, Vec2 position) const {
  Object& copy = original->clone(graphUi->labelsANDSeparators);
  // Otherwise a later search by tag could find the copy in place of the template.
  copy.set_tag("");
  // Lets the copy show even if the template's own graphic is switched off.
  copy.get<Graphic>()->set_enabled(true);
  copy.rect().set_anchored_position(position);
  return copy;
}

void PagedGraph::updateYlabels() {
  // Both ends get a line, so 4 divisions make five, at 0, 25, 50, 75 and 100. Label and separator
  // share one height_of with the bars, which keeps a bar's top level with its value.
  for (int order = 0; order <= info.nbreOf_Y_Separators; ++order) {
    const float value =
        static_cast<float>(order) / static_cast<float>(info.nbreOf_Y_Separators) * element::maxScore();
    Ylabels.emplace_back(place_copy(graphUi->yLabelTemplate, {kYLabelX, height_of(value)}));
    Ylabels.back()->get<Label>()->set_text(format_axis_value(value));
    Yseparators.emplace_back(place_copy(graphUi->ySeparatorTemplate, {0, height_of(value)}));
  }
}

void PagedGraph::cleanYaxis(bool separators, bool labels) {
  if (separators) destroy_all(Yseparators);
  if (labels) destroy_all(Ylabels);
}

void PagedGraph::updateYaxis(int step) {
  // The old axis must go first, since updateYlabels adds to what is there. The bars can stay, as
  // their height does not depend on the divisions.
  cleanYaxis(true, true);
  info.change_divisions(step);
  updateYlabels();
}

Object& PagedGraph::add_mark(std::string name, Vec2 position, Vec2 size) const {
  Object& mark = Object::create(std::move(name), graphUi->container);
  // Zero anchors make the position count from the container's bottom-left corner.
  mark.rect().set_anchors({}, {});
  mark.rect().set_anchored_position(position);
  mark.rect().set_size(size);
  mark.add<Image>();
  mark.add<Button>();
  return mark;
}

// Also serves an empty list: the old row goes, no slot is made, and page_to switches both paging
// buttons off.
void PagedGraph::lay_out_row(int count, float label_y) {
  for (auto* objects : {&XelementsObjs, &Xlabels, &Xseparators}) destroy_all(*objects);
  element_count_ = count;
  if (count == 0) log::info("empty list of elements");
  // Sets info.elementWidth as well, which slot_middle, the label width and make_slot rely on, so
  // it must come before the loop.
  const int shown = info.getNbreOfElementsToDisplay(graphUi->backGround->rect().size().x, count);
  for (int slot = 0; slot < shown; ++slot) {
    const float x = info.slot_middle(slot);
    Object& mark = make_slot(x);
    XelementsObjs.emplace_back(mark);
    Xlabels.emplace_back(place_copy(graphUi->xLabelTemplate, {x, label_y}));
    Xlabels.back()->rect().set_size({info.elementWidth, Xlabels.back()->rect().size().y});
    Xseparators.emplace_back(place_copy(graphUi->xSeparatorTemplate, {x, 0}));
  }
  // The slots are blank until this fills them, and it needs the complete row and the new element
  // count.
  page_to(0);
}

void PagedGraph::page_to(int first) {
  const int shown = static_cast<int>(XelementsObjs.size());
  // No more slots are made than there are elements, so the upper limit is never negative. With 20
  // elements in 11 slots the last start is 9, and a larger request stops there.
  shiftamount = std::clamp(first, 0, element_count_ - shown);
  for (int slot = 0; slot < shown; ++slot)
    Xlabels[slot]->get<Label>()->set_text(fill_slot(*XelementsObjs[slot], shiftamount + slot));
  graphUi->previousElementBtn->interactable = shiftamount > 0;
  // At start 9 of that example 9 + 11 is 20, so the next button goes off exactly when the last
  // element is in view.
  graphUi->nextElementBtn->interactable = shiftamount + shown < element_count_;
  // Called last, so an override finds the slots, the labels and shiftamount already up to date.
  on_paged();
}

}  // namespace rilobix
