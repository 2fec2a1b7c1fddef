#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace rilobix {

class Scrollbar;
class ScrollView;

struct PointCooardinates {
  std::string x;  // "5/3" for 5 March
  int y = 0;      // in steps

  std::string ToString() const { return x + "-" + std::to_string(y); }
  bool operator==(const PointCooardinates&) const = default;

  static void describe(Type<PointCooardinates>& type);
};

// A small chart in a scroll view: one step along per point, with labels on the axes that follow the points.
class CurveSystem : public Component {
 public:
  void Init();
  void Populate();

  std::vector<PointCooardinates> pointsList;
  Ref<ScrollView> scrollRect;
  Ref<Scrollbar> xAxe, yAxe;
  Vec2 maxElements{5, 5};  // the steps that fill the width and the height

  static void describe(Type<CurveSystem>& type);

 private:
  void on_create() override { Populate(); }
};

}  // namespace rilobix
