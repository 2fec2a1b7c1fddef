#include "profiles/opening/remote_deletion.h"

#include "core/save/stored_profiles.h"
#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"
#include "progress/upload/server.h"

namespace rilobix {

void remoteDeletion::describe(Type<remoteDeletion>& type) {
  type.field("confirmationPopup_yesButton", &remoteDeletion::confirmationPopup_yesButton);
}

void remoteDeletion::on_start() {
  confirmationPopup_yesButton->clicked.add([] {
    if (const auto selected = StoredProfiles::selectedUserData()) deleteUserAndItsInfo(selected->playerName);
  });
}

void remoteDeletion::deleteUserAndItsInfo(const std::string& name) {
  log::info("{}", Get_Deletion_WebRequestResult(name).reason);
}

remoteDeletion::data remoteDeletion::Get_Deletion_WebRequestResult(const std::string& name) {
  const std::string user = "_" + name + "_";
  const std::string problem = "problem while trying to delete ";
  try {
    const server::Reply reply = server::request("Core_db/manageUserData/delete.php", {{"username", name}});
    if (const auto reason = reply.failure({{"11", user + " is an invalid username(doesn't exist)"},
                                           {"12", problem + "user " + user + " lessons"},
                                           {"13", problem + user + " modules"},
                                           {"14", problem + user + " sessions"},
                                           {"16", problem + user},
                                           {"17", problem + user + " global modules"},
                                           {"18", problem + user + " global lessons"},
                                           {"19", problem + user + " global activities"}})) {
      return {false, *reason};
    }
    if (reply.has("08")) return {true, "deletion occured with success"};
  } catch (const std::exception& failure) {
    log::warning("{}", failure.what());
  }
  return {false, "a_problem_occured_in_the_server"};
}

}  // namespace rilobix
