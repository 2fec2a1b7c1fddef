/*
 * Sizes and places children in equal cells, one axis per call. The column count is settled first,
 * and both the demand and the placing derive their rows from it. With neither columns nor rows
 * fixed it follows from the current width, so heights are right only once the width is.
 */
#include "engine/ui/layout/grid_layout.h"

#include <algorithm>

#include "engine/scene/type.h"

namespace rilobix {

namespace {

// Division that rounds up: 7 cells at 3 to a line need 3 lines.
int lines_for(int cells, int per_line) { return (cells + per_line - 1) / per_line; }

}  // namespace

void GridLayout::describe(Type<GridLayout>& type) {
  type.base<LayoutGroup>()
      .field("cell_size", &GridLayout::cell_size)
      .field("spacing", &GridLayout::spacing)
      .field("columns", &GridLayout::columns)
      .field("rows", &GridLayout::rows);
}

int GridLayout::column_count(int cells) const {
  // Each way out gives at least 1, which the divisions by the column count rely on.
  if (columns > 0) return columns;
  if (rows > 0) return std::max(1, lines_for(cells, rows));
  return cells_fitting(room(kHorizontal).length, cell_size.x, spacing.x);
}

Demand GridLayout::demand(int axis) {
  const int cells = static_cast<int>(members().size());
  const int across = column_count(cells);
  const int lines = axis == kHorizontal ? std::min(across, cells) : lines_for(cells, across);
  // A grid with nothing fixed can shrink to one column, so its minimum width is a single cell.
  const bool can_narrow = axis == kHorizontal && columns <= 0 && rows <= 0;
  return {padding_along(axis) + length(can_narrow ? 1 : lines, axis),
          padding_along(axis) + length(lines, axis)};
}

void GridLayout::arrange(int axis) {
  const std::vector<Ref<Object>> children = members();
  const int cells = static_cast<int>(children.size());
  const int across = column_count(cells);
  const Stretch space = room(axis);
  for (int index = 0; index < cells; ++index) {
    const int row = index / across;
    // With 7 cells in 3 columns, row 2 holds 7 - 2 * 3 = 1 cell, which is then aligned alone.
    const int lines = axis == kHorizontal ? std::min(across, cells - row * across) : lines_for(cells, across);
    const int line = axis == kHorizontal ? index % across : row;
    const float first = space.start + (space.length - length(lines, axis)) * alignment_along(axis);
    place(*children[index], axis,
          {first + static_cast<float>(line) * (cell_size[axis] + spacing[axis]), cell_size[axis]});
  }
}

}  // namespace rilobix
