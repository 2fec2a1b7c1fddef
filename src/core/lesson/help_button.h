#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace rilobix {

class LessonDriver;

// Shows the help button of a timeline lesson on the steps that have help.
class HelpButtonScript : public Component {
 public:
  static void describe(Type<HelpButtonScript>& type);

  // The kind of help of a step: "QCM", "VOF", "REPET", or "NOPE" for none.
  std::string_view CheckListes(int step) const;
  void ModifHelpButton();

  void on_frame() override;

  Ref<Object> helpButton;
  Ref<LessonDriver> CanvasAll;  // by default the current driver
  std::vector<int> indexQcms, indexVoF, indexRepet;
  int currentTm = -1;
};

}  // namespace rilobix
