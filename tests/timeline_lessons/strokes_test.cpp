#include "timeline_lessons/tracing/strokes.h"

#include "engine/scene/object.h"
#include "support/scene_fixture.h"

namespace rilobix {
namespace {

using Strokes = SceneTest;

// Drawn in turn on one letter, each stroke marked done as the tracing controller does.
TEST_F(Strokes, AreTakenInTheOrderOfTheirPrioritiesWhereDotsHoldNothingBack) {
  Object& letter = Object::create("Letter");
  const auto stroke = [&](int priority, std::vector<int> order) {
    TracingPart& part = letter.add<TracingPart>();
    part.priority = priority;
    part.order = std::move(order);
    return Ref(&part);
  };
  const auto down = stroke(1, {1, 2});
  const auto left = stroke(2, {3, 4});
  const auto right = stroke(2, {5, 6});
  const auto dot = stroke(3, {9});
  const auto tail = stroke(4, {7, 8});
  const std::vector<Ref<TracingPart>> parts = letter.get_all<TracingPart>();

  const std::pair<std::vector<int>, Ref<TracingPart>> drawn[] = {
      {{3, 4}, nullptr},  // before the stroke of priority 1
      {{2, 1}, nullptr},  // backwards
      {{1}, nullptr},     // half of it
      {{1, 2}, down},     // the first stroke
      {{1, 2}, nullptr},  // already done
      {{5, 6}, right},    // equal priorities in either order
      {{3, 4}, left},     // and the other one
      {{7, 8}, tail},     // the dot, still to do, lets it through
      {{9}, dot},         // a dot at the end
  };
  for (const auto& [points, expected] : drawn) {
    const Ref<TracingPart> found = stroke_matching(points, parts);
    ASSERT_EQ(found, expected) << points.size() << " points from " << points.front();
    if (found) found->succeded = true;
  }
}

}  // namespace
}  // namespace rilobix
