#pragma once

#include "engine/ui/layout/layout.h"

namespace rilobix {

// Puts the children in equal cells, row after row. Each row is aligned by itself, so a short last one can be
// centred.
class GridLayout : public LayoutGroup {
 public:
  static void describe(Type<GridLayout>& type);

  Vec2 cell_size{100};
  Vec2 spacing;
  // Fix one of the two; with neither, a row holds as many cells as fit.
  int columns = 0;
  int rows = 0;

  Demand demand(int axis) override;
  void arrange(int axis) override;

 private:
  int column_count(int cells) const;
  float length(int cells, int axis) const { return length_of_cells(cells, cell_size[axis], spacing[axis]); }
};

}  // namespace rilobix
