#include "profiles/register.h"

#include "engine/scene/registry.h"
#include "profiles/development/account_form.h"
#include "profiles/development/test_mail.h"
#include "profiles/older/form_fields.h"
#include "profiles/older/language_panel.h"
#include "profiles/older/photo_cameras.h"
#include "profiles/older/profile_list.h"
#include "profiles/older/profile_selector.h"
#include "profiles/older/radio_panel.h"
#include "profiles/older/recording_page.h"
#include "profiles/older/sign_up_buttons.h"
#include "profiles/opening/launch_page.h"
#include "profiles/opening/profile_chooser.h"
#include "profiles/opening/remote_deletion.h"
#include "profiles/opening/warnings.h"
#include "profiles/photo/profile_photo.h"

namespace rilobix {

void register_profiles(Registry& registry) {
  registry.add<newOpeningSceneManager>();
  registry.add<newUserSelectionMenu>();
  registry.add<newUserManager>();
  registry.add<userManager>();
  registry.add<warningScript>();
  registry.add<newNativePictureImport>();
  registry.add<NewMultiPlatformCamera>();

  registry.add<OpeningSceneManger>();
  registry.add<UserSelectionMenu>();
  registry.add<RemplirUser>();
  registry.add<SetPlayerName>();
  registry.add<RadioButtons>();
  registry.add<PlayNextIfFR>();
  registry.add<PlayNextSignUp>();
  registry.add<EndEdit>();
  registry.add<EndEditNew>();
  registry.add<MultiPlatformCamera>();
  registry.add<NativePictureImport>();
  registry.add<WebCam>();
  registry.add<FileBrowserTest>();
  registry.add<UIManager>();

  registry.add<DataInserter>();
  registry.add<SendMail>();
  registry.add<remoteDeletion>();
}

}  // namespace rilobix
