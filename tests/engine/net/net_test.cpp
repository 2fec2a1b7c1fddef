#include <fmt/core.h>
#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/base/clock.h"
#include "engine/base/error.h"
#include "engine/net/http.h"
#include "engine/net/net_limits.h"
#include "engine/net/smtp.h"
#include "engine/scene/world.h"
#include "support/folders.h"
#include "support/http_server.h"
#include "support/launch.h"
#include "support/smtp_server.h"

namespace rilobix {
namespace {

using http::Outcome;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;
using Reply = HttpServer::Reply;

class Net : public testing::Test {
 protected:
  ~Net() override {
    world().shut_down();
    destroy_services();
  }

  Task fetch() {
    const http::Request request{server.url()};
    fetched = co_await http::send_async(request);
  }

  int frames_to_fetch(double frame_seconds) {
    int frames = 0;
    for (const Running task = detach(fetch()); task; ++frames) world().run_frame(frame_seconds);
    return frames;
  }

  HttpServer server;
  http::Response fetched;
};

// The HTTP library and the TLS libraries that it brings wait for the first request, and the digests that the
// app makes itself for their first use: a run that sends nothing never maps them. The tests here make
// requests through it.
TEST(NetLibrary, IsNotLoadedBeforeTheFirstRequest) {
  const TempFolder home;
  // SDL unloads the GL driver at the end, whose memory then looks leaked.
  Launch app({"--home", home.path()}, {"RILOBIX_SERVER_URL", "ASAN_OPTIONS=detect_leaks=0"});
  app.wait_for_first_frame();
  std::ifstream file(fmt::format("/proc/{}/maps", app.process()));
  const std::string maps(std::istreambuf_iterator<char>(file), {});
  EXPECT_THAT(maps, HasSubstr("libc.so"));
  EXPECT_THAT(maps, AllOf(Not(HasSubstr("libcurl")), Not(HasSubstr("libnghttp2")), Not(HasSubstr("libssh2")),
                          Not(HasSubstr("libssl")), Not(HasSubstr("libcrypto"))));
  EXPECT_TRUE(app.quit()) << app.log();
}

TEST_F(Net, ValuesCannotChangeTheShapeOfAQueryOrAForm) {
  const http::Fields fields = {{"name", "Zoé &x=1#/+"}, {"empty", ""}};
  server.answer(Reply::text("00;sid:7"));
  const auto response = http::send({server.url("a.php?" + http::encode_fields(fields)), "application/json"});
  EXPECT_TRUE(response.ok());
  EXPECT_EQ(response.body, "00;sid:7");
  http::send({.url = server.url("b.php"), .form = fields});

  auto requests = server.take_requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].target, "/a.php?name=Zo%C3%A9%20%26x%3D1%23%2F%2B&empty=");
  EXPECT_EQ(requests[0].headers["content-type"], "application/json");
  EXPECT_EQ(requests[1].method, "POST");
  EXPECT_EQ(requests[1].headers["content-type"], "application/x-www-form-urlencoded");
  EXPECT_EQ(requests[1].fields, fields);
}

TEST_F(Net, EachFailureHasItsOutcome) {
  const std::size_t limit = service<NetLimits>().reply_bytes;
  const std::pair<Reply, Outcome> cases[] = {
      {Reply::text(std::string(limit, 'x')), Outcome::kSuccess},
      {Reply::text(std::string(limit + 1, 'x')), Outcome::kDataProcessingError},
      {Reply::text("gone", 404), Outcome::kProtocolError},
      {Reply::garbage(), Outcome::kDataProcessingError},
      {Reply{"HTTP/1.1 200 -\r\nContent-Length: 9\r\n\r\n00;"}, Outcome::kDataProcessingError},
      {Reply{"HTTP/1.1 302 -\r\nConnection: close\r\nLocation: /again\r\n\r\n"}, Outcome::kProtocolError},
      {Reply::dropped_connection(), Outcome::kConnectionError},
  };
  for (const auto& [reply, outcome] : cases) {
    server.answer(reply);
    const auto response = http::send({server.url("?secret")});
    EXPECT_EQ(name_of(response.outcome), name_of(outcome)) << reply.bytes.substr(0, 60);
    EXPECT_EQ(response.error.empty(), response.ok());
    EXPECT_THAT(response.error, Not(HasSubstr("secret")));
  }

  service<NetLimits>().total = std::chrono::milliseconds(50);
  server.answer(Reply::silence());
  EXPECT_EQ(http::send({server.url()}).outcome, Outcome::kConnectionError);
  const std::string closed_port = HttpServer().url();
  EXPECT_EQ(http::send({closed_port}).outcome, Outcome::kConnectionError);
}

TEST_F(Net, NoOtherProtocolIsSpoken) {
  const TempFolder folder;
  const std::string file = "file://" + folder.write("private", "text").string();
  EXPECT_FALSE(http::send({file}).ok());
  server.answer(Reply{"HTTP/1.1 302 -\r\nLocation: " + file + "\r\n\r\n"});
  EXPECT_FALSE(http::send({server.url()}).ok());
}

// A reply that comes at once is taken within the frame's share of prompt waits; one that takes longer than
// the share is awaited while frames go on.
TEST_F(Net, AnAwaitedRequestEndsWhileFramesGoOn) {
  server.answer([](const HttpServer::Request&) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return Reply::text("pong");
  });
  EXPECT_GE(frames_to_fetch(0.001), 1);
  EXPECT_EQ(fetched.body, "pong") << fetched.error;
}

// A backlog of requests, awaited or not, goes over the one connection that the server leaves open, and a
// server that hangs up gets a new one for each.
TEST_F(Net, RequestsShareTheConnectionThatTheServerKeepsOpen) {
  server.answer(Reply::kept_alive("pong"));
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(http::send({server.url()}).body, "pong");
    frames_to_fetch(0.001);
    EXPECT_EQ(fetched.body, "pong");
  }
  EXPECT_EQ(server.connections(), 1);
  server.answer(Reply::text("bye"));
  for (int round = 0; round < 2; ++round) EXPECT_EQ(http::send({server.url()}).body, "bye");
  EXPECT_EQ(server.connections(), 2);
}

// A kept connection that closes under a request without a byte of reply, after the server may have acted on
// it: the request fails and is not sent again on a new connection. A redirection on a kept connection goes.
TEST_F(Net, ARequestIsSentOnceWhenItsKeptConnectionIsLost) {
  server.answer([](const HttpServer::Request& request) {
    if (request.path == "/save.php") return Reply::dropped_connection();
    if (request.path == "/moved")
      return Reply{"HTTP/1.1 302 -\r\nContent-Length: 0\r\nLocation: /\r\n\r\n", false};
    return Reply::kept_alive("pong");
  });
  EXPECT_EQ(http::send({server.url()}).body, "pong");
  EXPECT_EQ(http::send({server.url("save.php")}).outcome, Outcome::kConnectionError);
  EXPECT_EQ(server.take_requests().size(), 2u);
  EXPECT_EQ(http::send({server.url("moved")}).body, "pong");
  EXPECT_EQ(server.take_requests().size(), 2u);
}

TEST_F(Net, OnAVirtualClockAnAnswerTakesOneFrameAndSilenceFiveSeconds) {
  app_clock().make_virtual(app_clock().now());
  EXPECT_EQ(frames_to_fetch(0.5), 1);
  EXPECT_TRUE(fetched.ok());
  server.answer(Reply::silence());
  EXPECT_EQ(frames_to_fetch(0.5), 10);
  EXPECT_EQ(fetched.outcome, Outcome::kConnectionError);
}

TEST_F(Net, MailGoesOnlyToATrustedServerThatAcceptsTheLogin) {
  const SmtpServer post("s3cret");
  const smtp::Account account{post.host(), "rilo@example.org", "s3cret"};
  const smtp::Mail mail{"bix@example.org", "Hello", "first line\r\n.\r\nlast line"};
  const auto refused = [](const char* reason) {
    return ThrowsMessage<Error>(AllOf(HasSubstr(reason), Not(HasSubstr("s3cret"))));
  };
  EXPECT_THAT([&] { smtp::send(account, mail); }, refused("certificate"));
  post.trust();
  EXPECT_THAT([&] { smtp::send({post.host(), account.address, "not s3cret"}, mail); }, refused("denied"));
  EXPECT_THAT(
      [&] {
        smtp::send(account, {mail.recipient, "Hi\r\nBcc: x@example.org"});
      },
      refused("line break"));
  EXPECT_EQ(post.inbox(), "");

  smtp::send(account, mail);
  EXPECT_THAT(post.inbox(), AllOf(HasSubstr("rilo@example.org to bix@example.org"),
                                  HasSubstr("Subject: Hello"), HasSubstr(mail.body)));
}

}  // namespace
}  // namespace rilobix
