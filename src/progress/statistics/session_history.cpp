/*
 * Shows the learner's sessions as a paged row of dots, with connecting lines and a bubble for the
 * score of a clicked dot. on_start copies the sessions and opens the row at its end. fill_slot
 * names a dot after its session, and onDotClick finds the session again by that name. After
 * paging, on_paged puts the bubble back in its resting place and has the connector redraw its
 * lines from the dots' new positions.
 */
#include "progress/statistics/session_history.h"

#include "core/learner/player.h"
#include "core/records/find_named.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "progress/statistics/segment.h"

namespace rilobix {
namespace {

constexpr float kLabelY = -70;
constexpr float kTouchSize = 72;

// The turn that mirrors the bubble so that its tail points back at the dot.
Vec3 mirroring(bool leftwards, bool downwards) {
  // Two half turns combine into a mirroring: (0, 180, 180) flips only the vertical direction,
  // (180, 0, 180) only the horizontal one, and (0, 0, 180) both.
  if (downwards) return leftwards ? Vec3(0, 0, 180) : Vec3(0, 180, 180);
  return leftwards ? Vec3(180, 0, 180) : Vec3();
}

}  // namespace

void graphHistory::describe(Type<graphHistory>& type) {
  type.base<PagedGraph>()
      .field("graphElementsConnectorInstance", &graphHistory::graphElementsConnectorInstance)
      .field("graphTitleSprite", &graphHistory::graphTitleSprite)
      .field("circleSprite", &graphHistory::circleSprite)
      .field("circleDiameter", &graphHistory::circleDiameter)
      .field("graphElementsColor", &graphHistory::graphElementsColor)
      .field("lastSessionColor", &graphHistory::lastSessionColor)
      .field("lastSessionSizeDelta", &graphHistory::lastSessionSizeDelta)
      .field("cicleRunTimeAnimatorController", &graphHistory::cicleRunTimeAnimatorController)
      .field("offset_graphScoreBubble", &graphHistory::offset_graphScoreBubble)
      .field("graphScoreBubbleOriginalPosition", &graphHistory::graphScoreBubbleOriginalPosition);
}

void graphHistory::on_start() {
  refresh();
  const StoredList<sessionElement>& sessions = Player::self()->oldSessionsElements;
  // A learner without a session list sees an empty panel; one with an empty list, the Y axis alone.
  set_up(!sessions.absent());
  graphUi->show_title(nullptr);
  if (sessions.absent()) return;
  // Paging, clicks and the connector all work on this copy, so they agree on order and count even
  // if the player's list changes later.
  elements = sessions;
  const int count = static_cast<int>(elements.size());
  lay_out_row(count, kLabelY);
  if (elements.empty()) return;
  graphUi->show_title(graphTitleSprite);
  show_session(elements.front());
  page_to(count);
}

// Makes a dot without a session. Its x stays as given here, while fill_slot sets height, size,
// colour and name.
Object& graphHistory::make_slot(float x) {
  Object& dot = add_mark("", {x, 0}, Vec2(circleDiameter));
  dot.set_tag("graphElement");
  dot.get<Image>()->sprite = circleSprite;
  // The handler holds the dot and not a session, so a click uses whatever name the dot bears at
  // that moment.
  dot.get<Button>()->clicked.add(*this, [this, clicked = Ref(dot)] { onDotClick(*clicked); });
  // A transparent child larger than the dot widens the area that answers to touch.
  Object& reach = Object::create("Reach", dot);
  reach.rect().set_size(Vec2(kTouchSize));
  reach.add<Image>().color = kClear;
  return dot;
}

std::string graphHistory::fill_slot(Object& dot, int element_index) {
  const sessionElement& session = elements.at(element_index);
  // This compares addresses, so session must stay a reference into elements; a copy would never
  // count as the newest.
  const bool newest = &session == &elements.back();
  dot.set_name(session.name);
  dot.rect().set_anchored_position({dot.rect().anchored_position().x, height_of(session.score)});
  dot.rect().set_size(newest ? lastSessionSizeDelta : Vec2(circleDiameter));
  dot.get<Image>()->color = newest ? lastSessionColor : graphElementsColor;
  // A slot can pass from the newest session to an older one. Its animator then has to go, and the
  // scale is reset because the animation may have left it at another value.
  if (newest) {
    dot.get_or_add<Animator>().set_controller(cicleRunTimeAnimatorController);
  } else if (const auto animator = dot.get<Animator>()) {
    animator->destroy_now();
    dot.set_local_scale(Vec3(1));
  }
  return session.name;
}

void graphHistory::on_paged() {
  graphUi->graphScoreBubble->rect().set_anchored_position(graphScoreBubbleOriginalPosition);
  if (graphElementsConnectorInstance) graphElementsConnectorInstance->updateConnection();
}

void graphHistory::show_session(const sessionElement& session) const {
  graphUi->show_figures(session, session.sessionDuration, session.sessionProgress);
}

void graphHistory::onDotClick(Object& dot) {
  const sessionElement* session = find_named(elements, &element::name, dot.name());
  if (!session) return log::info("element not found");
  log::debug("linked element {} + score {}", session->name, session->score);
  show_session(*session);
  // Up to seven significant digits, without trailing zeros: 0.75 shows as "0.75" and 1 as "1".
  graphUi->graphScoreBubbleText->set_text(fmt::format("{:.7G}", session->score));
  setGraphScoreBubblePosition(dot);
}

// Up and to the right of the dot, unless the bubble would leave the drawing area there.
void graphHistory::setGraphScoreBubblePosition(const Object& dot) const {
  Object& bubble = *graphUi->graphScoreBubble;
  const Vec2 scale(bubble.world_scale());
  const Vec2 offset = offset_graphScoreBubble * scale;
  // The offset leads to the bubble's middle, so half its size is added to reach the far edge. At
  // scale 1, a dot at x 900 with offset 60 and a bubble 100 wide reaches 1010; if the limit is
  // 1000, the bubble goes to 840 instead.
  const Vec2 far_corner = Vec2(dot.position()) + offset + bubble.rect().size() * scale * 0.5f;
  // Corner 2 serves as the upper right limit. It is in world units, which is why offset and size
  // are scaled first.
  const Vec3 limit = graphUi->graphInnerEreaCorners_worldSpace()[2];
  const bool leftwards = far_corner.x > limit.x;
  const bool downwards = far_corner.y > limit.y;

  const Quat turn = from_euler(mirroring(leftwards, downwards));
  bubble.set_rotation(turn);
  // The same turn again leaves the text upright.
  graphUi->graphScoreBubbleText->object().set_local_rotation(turn);
  bubble.set_position(dot.position() +
                      Vec3(leftwards ? -offset.x : offset.x, downwards ? -offset.y : offset.y, 0));
}

std::optional<sessionElement> graphHistory::getElementToDisplay_InNext_RequestForTheNextElemet_Copy(
    int displayed) const {
  log::debug("shift amount = {}", shiftamount);
  // shiftamount counts the sessions before the first dot: with 3 of them and 5 dots on screen, the
  // next index is 8, which exists only from nine sessions on.
  const int next = displayed + shiftamount;
  return next < std::ssize(elements) ? std::optional(elements[next]) : std::nullopt;
}

void graphElementsConnector::describe(Type<graphElementsConnector>& type) {
  type.field("graphH", &graphElementsConnector::graphH)
      .field("lineThikness", &graphElementsConnector::lineThikness)
      .field("lineColor", &graphElementsConnector::lineColor)
      .operation("updateConnection", &graphElementsConnector::updateConnection);
}

void graphElementsConnector::connect() {
  std::vector<Vec2> points;
  for (const Ref<Object>& dot : graphH->XelementsObjs) points.push_back(dot->rect().anchored_position());
  if (points.empty() || !graphH->graphUi->linesConnectingDotsContainer) return;

  // A last segment leads to the edge, towards the next session, to show that there is more.
  if (const auto next =
          graphH->getElementToDisplay_InNext_RequestForTheNextElemet_Copy(static_cast<int>(points.size()))) {
    const Vec2 last = points.back();
    const Vec2 beyond(last.x + graphH->info.elementWidth, graphH->height_of(next->score));
    // Shortens the segment at the edge without changing its slope: with dots 100 apart, the last
    // at 460 and a background 500 wide, room is 40 and 0.4 of the segment is drawn.
    const float room = graphH->graphUi->backGround->rect().size().x - last.x;
    points.push_back(last + (beyond - last) * std::min(1.0f, room / graphH->info.elementWidth));
  }
  // Starting at 1 pairs each point with the one before it, so a single point gives no line.
  for (std::size_t i = 1; i < points.size(); ++i) createLine(points[i - 1], points[i]);
}

void graphElementsConnector::createLine(Vec2 from, Vec2 to) {
  Object& line = Object::create("line", graphH->graphUi->linesConnectingDotsContainer);
  line.rect().set_anchors({}, {});
  // lay_segment replaces the width but keeps the height, so the thickness must be set before it is
  // called.
  line.rect().set_size(Vec2(lineThikness));
  lay_segment(line, from, to);
  Image& image = line.add<Image>();
  image.color = lineColor;
  // Lets clicks pass through the line to a dot beneath it.
  image.catches_pointer = false;
  lines.emplace_back(line);
}

void graphElementsConnector::deleteLines() {
  // The member is emptied before the objects are destroyed, so it holds no reference to a
  // destroyed line.
  for (const Ref<Object>& line : std::exchange(lines, {})) line->destroy_now();
}

void graphElementsConnector::updateConnection() {
  // connect only appends, so the old lines have to go first or they would remain beside the new
  // ones.
  deleteLines();
  connect();
}

}  // namespace rilobix
