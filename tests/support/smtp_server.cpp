/*
 * Runs a Python mail server as a child process, with one end of a socket pair as its input and
 * output. The constructor blocks until the child has written a line, which completes the host.
 * Certificate and mails pass through the temporary folder.
 */
#include "support/smtp_server.h"

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/settings.h"

namespace rilobix {

SmtpServer::SmtpServer(const std::string& password) : host_("127.0.0.1:") {
  // Lets inbox() read an empty file before the first mail.
  folder_.write("inbox", "");
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
    throw Error("no socket pair can be made");
  channel_ = ends[0];

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The duplicates survive the exec, while the original ends are closed by it.
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO})
    posix_spawn_file_actions_adddup2(&actions, ends[1], stream);
  const std::string script = repository_path("tests/support/smtp_server.py");
  const char* arguments[] = {"/usr/bin/python3", script.c_str(), folder_.path().c_str(), password.c_str(),
                             nullptr};
  posix_spawn(&process_, arguments[0], &actions, nullptr, const_cast<char**>(arguments), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Otherwise the read below would never see the end if the child died.
  close(ends[1]);

  char next = 0;
  while (read(channel_, &next, 1) == 1 && next != '\n') host_ += next;
  if (next != '\n') throw Error("the SMTP server does not start; see packages.txt");
}

SmtpServer::~SmtpServer() {
  // Closing comes first, as the wait lasts until the child exits.
  close(channel_);
  waitpid(process_, nullptr, 0);
}

void SmtpServer::trust() const { override_setting("SSL_CERT_FILE", folder_.path() / "certificate.pem"); }

std::string SmtpServer::inbox() const { return files::read(folder_.path() / "inbox"); }

}  // namespace rilobix
