/*
 * Drives the account form and the test mail scene against HTTP and SMTP servers that the tests run
 * themselves, so that refusals, dropped connections and an untrusted certificate can be brought
 * about on purpose. The fixture points the server setting at its own HTTP server before a scene
 * opens, and send() folds the form's message and its colour into one string. A reply has to be set
 * with answer() before the tap that will receive it.
 */
#include "core/learner/player.h"
#include "engine/base/settings.h"
#include "engine/ui/graphics/label.h"
#include "profiles/development/account_form.h"
#include "support/http_server.h"
#include "support/journey.h"
#include "support/smtp_server.h"

namespace rilobix {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;
using Reply = HttpServer::Reply;

constexpr const char* kPassword = "sésame";
constexpr const char* kDigest = "686f14b7389c463b8b75489e34ad82f4c206bfdb22add67c5c0368bbc2149ded";

class DevelopmentPages : public Journey {
 protected:
  DevelopmentPages() { override_setting("RILOBIX_DEV_SERVER_URL", server.url()); }
  ~DevelopmentPages() override {
    // This body runs before the members and the base class are destroyed, so the log can still be
    // read here.
    EXPECT_FALSE(logged.contains(kPassword));
    EXPECT_FALSE(logged.contains(kDigest));
  }

  // The form's message line after sending, behind its colour.
  std::string send(const std::string& form) {
    tap(form + "/Send");
    frames(2);
    const Label& line = component<Label>(form + "/Message");
    return (line.color.g > line.color.r ? "green: " : "red: ") + line.text();
  }

  HttpServer server;
};

TEST_F(DevelopmentPages, RegistersAnAccountAndReportsEveryFailure) {
  start("AccountForm");
  fill_in("Registration/Name", "Zoé & co");
  fill_in("Registration/Password", kPassword);
  EXPECT_EQ(send("Registration"), "red: You must complete all sections");
  // In turn: no @, no dot after the @, nothing after the last dot, and two @ signs.
  for (const char* address : {"zoe", "zoe@example", "zoe@example.", "a@b@example.org"}) {
    fill_in("Registration/Email", address);
    EXPECT_EQ(send("Registration"), "red: error email format ") << address;
  }
  // Five sends so far, and the form has to refuse each one before a request goes out.
  EXPECT_THAT(server.requests(), IsEmpty());

  fill_in("Registration/Email", "zoe@example.org");
  const std::pair<Reply, const char*> kCases[] = {
      {Reply::text("Sorry... username already taken"), "red: Sorry... username already taken"},
      {Reply::text(" Sorry... email already taken\n"), "red: Sorry... email already taken"},
      {Reply::text(""), "red: "},
      {Reply::text("oops", 500), "red: "},
      {Reply::dropped_connection(), "red: "},
      {Reply::text("done"), "green: new user submitted"},
  };
  for (const auto& [reply, shown] : kCases) {
    server.answer(reply);
    // Where only "red: " is expected the wording is left open, but Ne() rejects an empty message:
    // the learner must be told something even when the server says nothing.
    EXPECT_THAT(send("Registration"), AllOf(testing::StartsWith(shown), testing::Ne("red: ")));
  }
  screenshot("account_form");
  const HttpServer::Request request = server.requests().back();
  EXPECT_EQ(request.method + " " + request.path, "POST /rilo_bix/register.php");
  EXPECT_THAT(request.fields, ElementsAre(Pair("username", "Zoé & co"), Pair("email", "zoe@example.org"),
                                          Pair("password", kDigest)));
}

TEST_F(DevelopmentPages, LogsInAndPostsTheScoreOfTheFirstModule) {
  start("TestMail");
  // The module must be in place before the form opens, because the request checked below goes out
  // without a tap.
  Player::self()->modules.emplace_back(std::make_shared<Module>("M1"))->score = 0.5f;
  start("AccountForm");
  frames();
  EXPECT_EQ(server.take_requests().at(0).target,
            "/rilo_bix/addModule.php?&nomModule=M1&scoreModule=0.5&joueur=13");

  fill_in("Login/Email", "zoe@example.org");
  fill_in("Login/Password", kPassword);
  server.answer(Reply::text("wrong password"));
  EXPECT_EQ(send("Login"), "red: wrong password");
  server.answer(Reply::text(" login success"));
  // One space comes from send()'s prefix and one from the reply: success is recognised despite the
  // leading space, which stays in the message.
  EXPECT_EQ(send("Login"), "green:  login success");
  EXPECT_THAT(server.requests().back().fields,
              ElementsAre(Pair("email", "zoe@example.org"), Pair("password", kDigest)));
}

TEST_F(DevelopmentPages, TheProbeIsTrueOnlyForAServerThatAnswersWell) {
  // An empty body still counts as connected.
  for (const auto& [reply, connected] : {std::pair{Reply::text(""), true},
                                         {Reply::text("gone", 404), false},
                                         {Reply::dropped_connection(), false}}) {
    server.answer(reply);
    EXPECT_EQ(DataInserter::IsConnected(server.url()), connected);
  }
}

TEST_F(DevelopmentPages, TheTestMailNeedsItsSettingsAndATrustedServer) {
  const SmtpServer post(kPassword);
  override_setting("RILOBIX_SMTP_HOST", post.host());
  override_setting("RILOBIX_SMTP_PASSWORD", kPassword);
  start("TestMail");
  EXPECT_EQ(text_of("Echo"), "What is your favorite video game?");
  screenshot("test_mail");
  tap("Send");
  EXPECT_THAT(logged.take_errors(), HasSubstr("RILOBIX_SMTP_USER, RILOBIX_SMTP_RECIPIENT"));

  override_setting("RILOBIX_SMTP_USER", "rilo@example.org");
  override_setting("RILOBIX_SMTP_RECIPIENT", "bix@example.org");
  // The scene stays open between the taps, so settings changed after it opened must take effect.
  // With all four present the attempt gets as far as the certificate, and nothing may be delivered
  // before trust() is called.
  tap("Send");
  EXPECT_THAT(logged.take_errors(), HasSubstr("certificate"));
  EXPECT_EQ(post.inbox(), "");

  post.trust();
  tap("Send");
  EXPECT_THAT(post.inbox(),
              AllOf(HasSubstr("rilo@example.org to bix@example.org"), HasSubstr("test body message")));
}

}  // namespace
}  // namespace rilobix
