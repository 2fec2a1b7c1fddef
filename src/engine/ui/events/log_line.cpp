/*
 * Logs the text as an argument of the format, so braces in it print unchanged.
 */
#include "engine/ui/events/log_line.h"

#include "engine/base/log.h"
#include "engine/scene/type.h"

namespace rilobix {

void LogLine::describe(Type<LogLine>& type) {
  type.field("text", &LogLine::text).operation("write", &LogLine::write);
}

void LogLine::write() { log::info("{}", text); }

}  // namespace rilobix
