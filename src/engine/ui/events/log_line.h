#pragma once

#include <string>

#include "engine/scene/component.h"

namespace rilobix {

// Writes a line to the log, so that a binding can be watched from outside the app.
class LogLine : public Component {
 public:
  static void describe(Type<LogLine>& type);

  std::string text;

  void write();
};

}  // namespace rilobix
