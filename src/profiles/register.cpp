#include "profiles/register.h"

#include "engine/scene/registry.h"
#include "profiles/opening/launch_page.h"
#include "profiles/opening/profile_chooser.h"
#include "profiles/opening/remote_deletion.h"
#include "profiles/opening/warnings.h"

namespace rilobix {

void register_profiles(Registry& registry) {
  registry.add<newOpeningSceneManager>();
  registry.add<newUserSelectionMenu>();
  registry.add<newUserManager>();
  registry.add<warningScript>();
  registry.add<remoteDeletion>();
}

}  // namespace rilobix
