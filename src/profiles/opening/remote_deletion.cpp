/*
 * Sends one deletion request for a profile name and turns the server's coded reply into a status
 * and a readable reason. Every path that is not a confirmed success ends in a false status, and a
 * standard exception is logged here instead of reaching the caller.
 */
#include "profiles/opening/remote_deletion.h"

#include <algorithm>

#include "core/save/stored_profiles.h"
#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"
#include "progress/upload/server.h"

namespace rilobix {

void remoteDeletion::describe(Type<remoteDeletion>& type) {
  type.field("confirmationPopup_yesButton", &remoteDeletion::confirmationPopup_yesButton);
}

// The name is taken by value because the coroutine keeps it across the wait, when a caller's
// string might be gone.
TaskOf<remoteDeletion::data> remoteDeletion::Get_Deletion_WebRequestResult(std::string name) {
  const std::string user = "_" + name + "_";
  const std::string problem = "problem while trying to delete ";
  try {
    http::Fields fields = {{"username", name}};
    const server::Reply reply =
        co_await server::request("Core_db/manageUserData/delete.php", std::move(fields));
    // Reply code to reason: for the name "ana", code 13 reads "problem while trying to delete
    // _ana_ modules".
    const http::Fields failures = {{"11", user + " is an invalid username(doesn't exist)"},
                                   {"12", problem + "user " + user + " lessons"},
                                   {"13", problem + user + " modules"},
                                   {"14", problem + user + " sessions"},
                                   {"16", problem + user},
                                   {"17", problem + user + " global modules"},
                                   {"18", problem + user + " global lessons"},
                                   {"19", problem + user + " global activities"}};
    const std::optional<std::string> refusal = reply.refusal(failures);
    // Success needs both the absence of a refusal and the code 08; a reply with neither falls
    // through to the general reason at the end.
    if (!refusal && reply.has("08")) co_return data{true, "deletion occured with success"};
    if (refusal) {
      const auto named =
          std::ranges::find(failures, *refusal, [](const auto& failure) { return failure.second; });
      // Only a refusal worded in the table is handed on; another one is logged and replaced by the
      // general reason.
      if (named != failures.end()) co_return data{false, *refusal};
      log::warning("{}", *refusal);
    }
  } catch (const std::exception& failure) {
    log::warning("{}", failure.what());
  }
  co_return data{false, "a_problem_occured_in_the_server"};
}

}  // namespace rilobix
