/*
 * Checks how the server's reply to a deletion is turned into a status and a reason. For each row
 * the course server is given a reply, one request runs to its end, and both parts of the result
 * are compared.
 */
#include "profiles/opening/remote_deletion.h"

#include "support/course_server.h"
#include "support/scene_fixture.h"

namespace rilobix {
namespace {

using RemoteDeletion = SceneTest;

TEST_F(RemoteDeletion, TheFirstFailureCodeOfTheReplyNamesWhatTheServerKept) {
  // Codes are split at semicolons and stripped of spaces. A failure counts before or after an 08,
  // the first one wins as in "19 ; 11", and 8 is not 08.
  const struct {
    const char* reply;
    bool deleted;
    const char* reason;
  } kCases[] = {
      {" 08 ", true, "deletion occured with success"},
      {"11", false, "_Zoé & co_ is an invalid username(doesn't exist)"},
      {"12;08", false, "problem while trying to delete user _Zoé & co_ lessons"},
      {"08;13", false, "problem while trying to delete _Zoé & co_ modules"},
      {"14", false, "problem while trying to delete _Zoé & co_ sessions"},
      {"16", false, "problem while trying to delete _Zoé & co_"},
      {"17", false, "problem while trying to delete _Zoé & co_ global modules"},
      {"18", false, "problem while trying to delete _Zoé & co_ global lessons"},
      {"19 ; 11", false, "problem while trying to delete _Zoé & co_ global activities"},
      // Neither a failure code nor the success code.
      {"15;8;OK", false, "a_problem_occured_in_the_server"},
  };
  CourseServer server;
  server.connect();
  for (const auto& [reply, deleted, reason] : kCases) {
    server.fail(1, HttpServer::Reply::text(reply));
    const remoteDeletion::data result = finish(remoteDeletion::Get_Deletion_WebRequestResult("Zoé & co"));
    EXPECT_EQ(result.status, deleted) << reply;
    EXPECT_EQ(result.reason, reason) << reply;
  }
  EXPECT_TRUE(server.has_failed());
}

}  // namespace
}  // namespace rilobix
