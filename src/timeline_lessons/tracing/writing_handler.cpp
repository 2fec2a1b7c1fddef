/*
 * Runs the tracing of one letter at a time. on_frame follows the pointer and TouchLetterHandle
 * sorts what it meets by tag, so that a stroke grows as a line in currentLineRender and as point
 * indexes in currentTracingPoints. EndTouchLetterHandle compares those indexes with the letter's
 * TracingParts and keeps or destroys the line. Once every part has succeeded, the win dialog
 * appears and the pointer is no longer followed until RefreshProcess clears letterDone.
 */
#include "timeline_lessons/tracing/writing_handler.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "core/helpers/children.h"
#include "core/widgets/smooth_curve.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/random.h"
#include "engine/input/input_state.h"
#include "engine/physics/colliders.h"
#include "engine/render/texture.h"
#include "engine/render/world/flat_shapes.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "timeline_lessons/timeline_lessons_state.h"
#include "timeline_lessons/tracing/sprite_buttons.h"
#include "timeline_lessons/tracing/strokes.h"

namespace rilobix {
namespace {

// In world units. The camera looks along -z, so the drawing lies in front of the letters.
constexpr float kDrawingDepth = 5;
constexpr float kShortestMove = 0.1f;
constexpr float kProbeSpacing = 0.15f;
constexpr float kSmoothness = 10;

constexpr std::string_view kLineTag = "LineRenderer";
constexpr std::string_view kPointTag = "TracingPoint";

}  // namespace

void WritingHandler::describe(Type<WritingHandler>& type) {
  using Self = WritingHandler;
  type.field("letters", &Self::letters)
      .field("lSprites", &Self::lSprites)
      .field("winDialog", &Self::winDialog)
      .field("winDialogLetterSprite", &Self::winDialogLetterSprite)
      .field("menu", &Self::menu)
      .field("hand", &Self::hand)
      .field("showCursor", &Self::showCursor)
      .field("line_template", &Self::line_template)
      .field("dot_template", &Self::dot_template)
      .field("line_colors", &Self::line_colors)
      .field("cheeringSound", &Self::cheeringSound)
      .field("positiveSound", &Self::positiveSound)
      .field("wrongSound", &Self::wrongSound)
      .field("AlphabetMenu", &Self::AlphabetMenu);
}

int& WritingHandler::currentLetterIndex() { return timeline_lessons_state().traced_letter; }

void WritingHandler::on_start() {
  // Here the back key leads to the alphabet.
  back_key_left_app_ = std::exchange(lifecycle().back_key_leaves_app, false);
  lifecycle().show_cursor = showCursor;
  LoadLetter();
}

void WritingHandler::on_destroy() {
  // This can only switch the flag on: if it was off before on_start, whatever value stands now is
  // kept.
  lifecycle().back_key_leaves_app |= back_key_left_app_;
  lifecycle().show_cursor = true;
}

// Null when the index lies outside the list, as it does with an empty one. The index may come from
// the name of a menu button, so it isn't bounded before it gets here.
Ref<Object> WritingHandler::letter() const {
  return currentLetterIndex() >= 0 && currentLetterIndex() < std::ssize(letters)
             ? letters[currentLetterIndex()]
             : nullptr;
}

void WritingHandler::on_frame() {
  const Input& input = input_state().input;
  if (input.key_pressed(Key::kEscape)) scenes().load(AlphabetMenu);
  if (letterDone) return;

  // The position is renewed without a press too, so that a path starts from where the pointer was
  // in the last followed frame.
  const Vec2 before = std::exchange(pointer_, pointer_in_world());
  if (input.pointer_pressed()) {
    const Ref<Collider> hit = collider_at(pointer_);
    clickStarted = static_cast<bool>(hit);
    if (hit) TouchLetterHandle(hit->object(), true, pointer_);
  } else {
    follow_pointer(before, pointer_);
  }
  // A stroke that ran onto the background has already cleared clickStarted, so its later release
  // doesn't end it a second time.
  if (input.pointer_released() && std::exchange(clickStarted, false)) EndTouchLetterHandle();
  if (hand) hand->set_position({pointer_, hand->position().z});
}

// A quick finger covers more than a tracing point in one frame.
void WritingHandler::follow_pointer(Vec2 from, Vec2 to) {
  // A move of 0.5 gives 1 + 3 = 4 probes, 0.125 apart, so the gap stays below kProbeSpacing. A
  // pointer at rest still gets one probe, at its own place.
  const int steps = 1 + static_cast<int>(glm::distance(from, to) / kProbeSpacing);
  // A probe that meets the background clears clickStarted, which drops the rest of the path.
  for (int step = 1; step <= steps && clickStarted; ++step) {
    const Vec2 position = from + (to - from) * (static_cast<float>(step) / static_cast<float>(steps));
    if (const Ref<Collider> hit = collider_at(position)) TouchLetterHandle(hit->object(), false, position);
  }
}

void WritingHandler::TouchLetterHandle(Object& ob, bool isTouchBegain, Vec2 touchPos) {
  const Vec3 position(touchPos, kDrawingDepth);
  if (isTouchBegain) {
    // A press on the letter beside its points starts no line, and the moves after it then stop at
    // the check of currentLineRender.
    if (ob.tag() == kPointTag) begin_at(ob, position);
  } else if (!currentLineRender) {
    return;
  } else if (ob.tag() == kPointTag) {
    const TracingPoint& point = *ob.get<TracingPoint>();
    // A line dragged across a tapped point neither takes up its index nor draws there; otherwise
    // the run would no longer match its own stroke.
    if (point.single_touch) return;
    // The result doesn't matter here: staying on one point adds its index once, while the line
    // goes on growing.
    pass_over(point.index);
    draw_to(position);
  } else if (ob.tag() == "Letter") {
    draw_to(position);
  } else if (ob.tag() == "Background") {
    // Must be set before the stroke is ended, since that call reads the flag to refuse the stroke.
    clickBeganOrMovedOutOfLetterArea = true;
    clickStarted = false;
    EndTouchLetterHandle();
  }
}

bool WritingHandler::pass_over(int point_index) {
  // Only a repeat of the last index is dropped: 1, 1, 2, 1 becomes 1, 2, 1.
  if (!currentTracingPoints.empty() && currentTracingPoints.back() == point_index) return false;
  currentTracingPoints.push_back(point_index);
  return true;
}

void WritingHandler::begin_at(Object& point, Vec3 position) {
  const TracingPoint& tracing = *point.get<TracingPoint>();
  if (!pass_over(tracing.index)) return;
  if (!currentLineRender) {
    // One colour is picked after each LoadLetter and shared by the strokes that follow. Erasing
    // alone keeps it, and an empty list leaves color_ unchanged.
    if (std::exchange(setRandomColor, false) && !line_colors.empty()) color_ = chance::pick(line_colors);
    currentLineRender = line_template->instantiate().get<LineRenderer>();
    currentLineRender->material.color = color_;
  }
  previousPosition = position;
  InstaitaeCirclePoint(position);
  if (!tracing.single_touch) currentLineRender->points = {position};
}

void WritingHandler::draw_to(Vec3 position) {
  // Measured from the last point that was kept, not from the last frame, so slow movement adds up
  // until it exceeds the limit.
  if (glm::distance(position, previousPosition) <= kShortestMove) return;
  previousPosition = position;
  InstaitaeCirclePoint(position);
  currentLineRender->points.push_back(position);
}

void WritingHandler::InstaitaeCirclePoint(Vec3 position) {
  // The dots are children of the line, so they go when the line is destroyed.
  Object& dot = dot_template->instantiate(currentLineRender->object());
  dot.set_position(position);
  dot.get<Drawable>()->material.color = currentLineRender->material.color;
}

void WritingHandler::EndTouchLetterHandle() {
  // Taken here and not at the release, which never comes to a stroke that has left the letter.
  const bool left_the_letter = std::exchange(clickBeganOrMovedOutOfLetterArea, false);
  // Emptied before the early return, so that the next stroke starts without old indexes even if
  // this one had no line.
  const std::vector<int> points = std::exchange(currentTracingPoints, {});
  if (!currentLineRender || points.empty()) return;

  const Ref<TracingPart> stroke =
      left_the_letter ? nullptr : stroke_matching(points, letter()->get_all<TracingPart>());
  if (stroke) {
    stroke->succeded = true;
    // A tap has a single index and no path to smooth.
    if (points.size() > 1) SmoothCurrentLine();
  } else {
    currentLineRender->object().destroy();
  }
  play_once(stroke ? positiveSound : wrongSound);
  // A kept line stays in the scene; letting go of it here makes the next press create its own.
  currentLineRender = nullptr;
  CheckLetterDone();
}

void WritingHandler::SmoothCurrentLine() {
  std::vector<Vec3>& points = currentLineRender->points;
  if (points.empty()) return;
  points = SmoothCurve::MakeSmoothCurve(points, kSmoothness);
  // The old dots follow the raw path and no longer fit the smoothed one. They have to go before
  // the two end dots are made, which would be removed with them otherwise.
  Extensions::DestroyChildren(currentLineRender->object(), {}, true);
  InstaitaeCirclePoint(points.front());
  InstaitaeCirclePoint(points.back());
}

void WritingHandler::CheckLetterDone() {
  letterDone =
      std::ranges::all_of(letter()->get_all<TracingPart>(), [](const auto& part) { return part->succeded; });
  if (!letterDone) return;
  // lSprites runs parallel to letters: at() throws if it has no entry for this index.
  winDialogLetterSprite->sprite = lSprites.at(currentLetterIndex());
  show_win_dialog(true);
  play_once(cheeringSound);
  if (hand) hand->set_active(false);
}

void WritingHandler::show_win_dialog(bool shown) {
  menu->set_active(!shown);
  if (letter()) letter()->set_active(!shown);
  // Lines are found by their tag, so the line template must carry it to be hidden here and erased
  // in RefreshLines. Their drawables are only disabled, which lets the drawing return when the
  // dialog closes.
  for (const Ref<Object>& line : find_all_tagged(kLineTag)) {
    for (const auto& drawn : line->all_in_children<Drawable>()) drawn->set_enabled(!shown);
  }
  winDialog->set_bool("isFadingIn", shown);
}

void WritingHandler::LoadLetter() {
  if (!letter()) return;
  // Works on the letter at the current index, so the index has to be set before LoadLetter is
  // called.
  RefreshProcess();
  HideLetters();
  letter()->set_active(true);
  setRandomColor = true;
}

void WritingHandler::go_to_letter(int index) {
  // This switches the old letter on again; LoadLetter then hides them all and shows the new one
  // alone.
  show_win_dialog(false);
  currentLetterIndex() = index;
  LoadLetter();
}

void WritingHandler::LoadNextLetter() {
  // With 26 letters, index 24 leads to 25, but from 25 the test 26 < 26 fails: the index returns
  // to 0 and the other scene is loaded.
  if (currentLetterIndex() + 1 < std::ssize(letters)) return go_to_letter(currentLetterIndex() + 1);
  currentLetterIndex() = 0;
  scenes().load(AlphabetMenu);
}

void WritingHandler::LoadPreviousLetter() {
  if (currentLetterIndex() > 0) go_to_letter(currentLetterIndex() - 1);
}

void WritingHandler::HideLetters() {
  for (const Ref<Object>& each : letters) each->set_active(false);
}

void WritingHandler::RefreshProcess() {
  RefreshLines();
  for (const auto& part : letter()->get_all<TracingPart>()) part->succeded = false;
  if (hand) hand->set_active(true);
  letterDone = false;
}

void WritingHandler::RefreshLines() {
  for (const Ref<Object>& line : find_all_tagged(kLineTag)) line->destroy_now();
  currentTracingPoints.clear();
}

}  // namespace rilobix
