/*
 * Turns the text of face and body recordings into rotations and scores. The cells of a face step
 * are three head angles, a counted list of expressions and a counted list of emotions, and
 * unreadable numbers there become 0. A body frame is strict and throws instead. read_timed_line
 * only parts the time from the content, which it leaves unread.
 */
#include "lesson_scene/performance/recordings.h"

#include "engine/base/error.h"
#include "engine/base/text.h"

namespace rilobix {
namespace {

float number_or_zero(std::string_view cell) { return text::parse_float(cell).value_or(0); }

// Reads a count and that many scores, and returns the cells after them.
template <class Metric>
std::span<const std::string> read_scores(std::span<const std::string> cells,
                                         std::map<Metric, float>& scores) {
  if (cells.empty()) return cells;
  const int count = text::parse_int(cells.front()).value_or(0);
  cells = cells.subspan(1);
  // Stops at the count or at the last cell, whichever comes first. The cells 2, 0.5, 0.1, 1, 0.9
  // set scores 0 and 1 and leave 1, 0.9 to the caller. A negative or unreadable count sets no
  // score, but its cell is used up.
  for (int metric = 0; metric < count && !cells.empty(); ++metric, cells = cells.subspan(1)) {
    scores[Metric(metric)] = number_or_zero(cells.front());
  }
  return cells;
}

}  // namespace

void read_face_cells(std::span<const std::string> cells, FaceFrame& frame) {
  if (cells.size() > 2) {
    frame.head = from_euler({number_or_zero(cells[0]), number_or_zero(cells[1]), number_or_zero(cells[2])});
    cells = cells.subspan(3);
  }
  // The inner call runs first, and the cells that it leaves are where the emotions begin. Scores
  // that are not listed keep their earlier values.
  read_scores(read_scores(cells, frame.expressions), frame.emotions);
}

std::optional<TimedLine> read_timed_line(std::string_view line) {
  std::vector<std::string> parts = text::split(line, "|");
  if (parts.size() < 2) return std::nullopt;
  // Content ends at a second "|": "1.25|a|b" gives 1.25 and "a".
  return TimedLine{number_or_zero(parts[0]), std::move(parts[1])};
}

std::vector<BoneRotation> read_body_frame(std::string_view frame) {
  std::vector<BoneRotation> rotations;
  for (const std::string& entry : text::split(frame, ";")) {
    const std::vector<std::string> words = text::split(text::trim(entry), " ");
    Vec3 angles;
    for (int axis = 0; axis < 3; ++axis) {
      // The word count is tested first, which keeps the index in range. One bad entry, even an
      // empty one, gives up the whole frame.
      const auto angle = words.size() == 4 ? text::parse_float(words[axis + 1]) : std::nullopt;
      if (!angle) throw Error("\"{}\" is not a bone and three angles", entry);
      angles[axis] = *angle;
    }
    rotations.push_back({words[0], from_euler(angles)});
  }
  return rotations;
}

}  // namespace rilobix
