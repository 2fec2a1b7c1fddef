#pragma once

#include "engine/ui/layout/layout.h"

namespace rilobix {

// Puts the children one after the other.
class LinearLayout : public LayoutGroup {
 public:
  // Where a child's width or height comes from: its own rectangle, what it asks (see demand_of), or what it
  // asks and a share of the spare room.
  enum class Sizing { own, preferred, expand };

  static void describe(Type<LinearLayout>& type);

  float spacing = 0;
  Sizing widths = Sizing::own;
  Sizing heights = Sizing::own;

  Demand demand(int axis) override;
  void arrange(int axis) override;

 private:
  virtual int main_axis() const = 0;
  std::vector<Demand> demands(const std::vector<Ref<Object>>& children, int axis) const;
};

// From left to right.
class HorizontalLayout : public LinearLayout {
 public:
  static void describe(Type<HorizontalLayout>& type);

 private:
  int main_axis() const override { return kHorizontal; }
};

// From the top down.
class VerticalLayout : public LinearLayout {
 public:
  static void describe(Type<VerticalLayout>& type);

 private:
  int main_axis() const override { return kVertical; }
};

}  // namespace rilobix
