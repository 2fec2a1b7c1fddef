#include "progress/register.h"

#include "engine/scene/registry.h"
#include "progress/sessions/data_collector.h"
#include "progress/upload/data_uploader.h"

namespace rilobix {

void register_progress(Registry& registry) {
  registry.add<dataCollector>();
  registry.add<dataUploader>();
}

}  // namespace rilobix
