#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/save/upload_journal.h"
#include "engine/net/http.h"
#include "engine/scene/routine.h"

// The one form that every exchange with the course's server has.
namespace rilobix::server {

// The one verdict on a request: the mark that writes down what the server accepted, or why it did not.
struct Verdict {
  Verdict() = default;
  explicit Verdict(UploadJournal::Mark mark) : accepted(std::move(mark)) {}
  std::optional<UploadJournal::Mark> accepted;
  std::string refusal;
};
inline Verdict refused(std::string reason) {
  Verdict verdict;
  verdict.refusal = std::move(reason);
  return verdict;
}

// A script's reply: ";"-separated tokens, trimmed and in small letters.
class Reply {
 public:
  explicit Reply(std::string_view body);

  bool has(std::string_view token) const;
  // Why the server did not accept the request, or nothing when it did: the message of the first token that
  // is one of `messages_by_code`. A web page (a portal's or a proxy's) is never the server's, whatever it
  // holds. Otherwise the script's own rule decides: the identifier it needs, or success. So an empty reply
  // succeeds for a script that needs no identifier.
  std::optional<std::string> refusal(const http::Fields& messages_by_code) const;
  // What follows a prefix such as "sid:"; empty when no token has it.
  std::string identifier(std::string_view prefix) const;

 private:
  bool is_page_ = false;
  std::vector<std::string> tokens_;
};

// Waits for the reply while frames go on. Throws when none comes, or when no server is set.
TaskOf<Reply> request(std::string script, http::Fields parameters);

// The requests of one upload run for a profile, one after another. The run ends at the first that fails in
// transport, and starts none at or after the wall time that `ends_at` holds when the request would start (a
// quit sets it), nor once a deletion of its profile has begun: what is left waits for the next run. Copies
// share the run.
class Run {
 public:
  // Without an end, only a failure or a deletion ends it.
  explicit Run(std::string profile, std::shared_ptr<const double> ends_at = nullptr);

  // Throws when the run is over, before this request or through it.
  TaskOf<Reply> request(std::string script, http::Fields parameters) const;
  bool over() const;
  // Ends it: for a run whose marks could not be written down.
  void end() const { state_->over = true; }

 private:
  struct State {
    std::string profile;
    std::shared_ptr<const double> ends_at;
    bool over = false;
  };
  std::shared_ptr<State> state_;
};

// A request and the writing down of what its reply accepted, which a quit waits for, for as long as this
// lives.
class OnItsWay {
 public:
  OnItsWay();
  ~OnItsWay();
  OnItsWay(const OnItsWay&) = delete;
  OnItsWay& operator=(const OnItsWay&) = delete;
  static int count();
};

// The connectivity test. Without a server it is false at once.
TaskOf<bool> Ping();

// Throws when the stored date cannot be read.
std::string getDatetimeStringInMysqlFormat(std::string_view stored_date);
std::string GetDeviceID();
std::string number(float value);
std::string number(int value);

}  // namespace rilobix::server
