#pragma once

#include "engine/scene/component.h"

namespace rilobix {

class Dropdown;

// A development aid: offers two fixed profile names and logs the chosen one at every frame.
class ListeSave : public Component {
 public:
  Ref<Dropdown> dropdown;

  static void describe(Type<ListeSave>& type);

 private:
  void on_start() override;
  void on_frame() override;
};

}  // namespace rilobix
