/*
 * Draws a small scrolling chart by copying template children: a dot, a label on either axis and a
 * line to the next dot for each point. Populate runs on creation and can run again after
 * pointsList has changed; it reuses the children that exist and removes those left over.
 */
#include "progress/statistics/score_curve.h"

#include <cmath>

#include "core/helpers/children.h"
#include "engine/scene/type.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/position_constraint.h"
#include "engine/ui/scrolling/scroll_view.h"
#include "progress/statistics/segment.h"

namespace rilobix {
namespace {

constexpr const char* kOrigin = "--/--";

// The container is found as the parent of the first constrained label below the axis, so the
// template label must already carry a PositionConstraint.
Object& labels_of(const Ref<Scrollbar>& axis) {
  return *axis->object().in_children<PositionConstraint>(Inactive::include)->object().parent();
}

void label_point(Object& labels, int index, Object& point, const std::string& text) {
  Object& label = child_from_template(labels, index);
  label.set_name(text);
  label.in_children<Label>(Inactive::include)->set_text(text);
  label.get_or_add<PositionConstraint>().source = point;
  // The labels of the first point, the origin, stay hidden.
  label.set_active(index > 0);
}

}  // namespace

void PointCooardinates::describe(Type<PointCooardinates>& type) {
  type.field("x", &PointCooardinates::x).field("y", &PointCooardinates::y);
}

void CurveSystem::describe(Type<CurveSystem>& type) {
  type.field("pointsList", &CurveSystem::pointsList)
      .field("scrollRect", &CurveSystem::scrollRect)
      .field("xAxe", &CurveSystem::xAxe)
      .field("yAxe", &CurveSystem::yAxe)
      .field("maxElements", &CurveSystem::maxElements);
}

void CurveSystem::Init() {
  if (!scrollRect) scrollRect = object().in_children<ScrollView>(Inactive::include);
  if (!xAxe) xAxe = scrollRect->horizontal_bar;
  if (!yAxe) yAxe = scrollRect->vertical_bar;
}

void CurveSystem::Populate() {
  if (pointsList.empty()) return;
  Init();
  // The origin is put into a copy, so pointsList keeps the caller's points and a second run does
  // not add another origin.
  std::vector<PointCooardinates> points = pointsList;
  if (points.front().x != kOrigin) points.insert(points.begin(), {kOrigin, 0});

  Object& content = *scrollRect->content;
  Object& x_labels = labels_of(xAxe);
  Object& y_labels = labels_of(yAxe);
  // The extra step leaves a margin: an axis 300 wide with maxElements.x at 5 gives steps of 50.
  const Vec2 step(std::abs(x_labels.rect().size().x / (maxElements.x + 1)),
                  std::abs(y_labels.rect().size().y / (maxElements.y + 1)));
  const auto place = [&](int i) { return step * Vec2(i, points[i].y); };
  const int count = static_cast<int>(points.size());
  for (int i = 0; i < count; ++i) {
    Object& point = child_from_template(content, i);
    point.set_name(points[i].ToString());
    point.get<Image>()->set_enabled(true);
    point.rect().set_anchored_position(place(i));
    // The last point is joined to itself, which leaves its line with no length.
    if (const Ref<Object> line = point.find("Line"))
      lay_segment(*line, {}, place(std::min(i + 1, count - 1)) - place(i));
    label_point(x_labels, i, point, points[i].x);
    label_point(y_labels, i, point, std::to_string(points[i].y));
  }
  for (Object* list : {&content, &x_labels, &y_labels}) remove_surplus_children(*list, count);
  // The content grows with the points, so that it can scroll: 8 points at steps of 50 make it 400
  // wide.
  content.rect().set_size({step.x * static_cast<float>(count), content.rect().size().y});
}

}  // namespace rilobix
