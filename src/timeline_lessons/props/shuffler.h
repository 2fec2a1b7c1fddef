#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace rilobix {

// Has some objects trade places each time it is enabled. Their order among their siblings stays.
class Permuter : public Component {
 public:
  static void describe(Type<Permuter>& type);

  void Init();
  void Permute();

  void on_enable() override { Init(); }

  bool allChildren = false;  // in place of the list
  std::vector<Ref<Object>> ObjToPermute;
};

}  // namespace rilobix
