#include "progress/upload/score_changes.h"

#include <map>
#include <set>
#include <tuple>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "progress/upload/server.h"

namespace rilobix {
namespace {

using server::number;
using server::refused;
using server::Reply;
using server::Verdict;

const std::string kScripts = "Core_db/ManageGlobalplayerScoreAndInfo/";

// What the server holds of a node.
auto counts(auto& node) { return std::tie(node.score, node.nbreCorrectAnswers, node.nbreWrongAnswers); }
auto figures(const moduleElement& node) {
  return std::tuple(counts(node), node.moduleProgress, node.moduleDuration);
}
auto figures(const lessonElement& node) {
  return std::tuple(counts(node), node.lessonProgress, node.lessonDuration);
}
auto figures(const questionElement& node) {
  return std::tuple(counts(node), std::string_view(node.questionType));
}

template <class List>
auto* named(List& list, std::string_view name) {
  for (auto& node : list) {
    if (node.name == name) return &node;
  }
  return decltype(list.data())();
}

template <class Element>
bool is_news(const Element& node, const Element* sent, std::string_view path) {
  if (!sent || figures(node) != figures(*sent)) return true;
  log::info("{} didn't change!", path);
  return false;
}

// `checked` and `entry` are how the script's messages name the node.
http::Fields failure_messages(std::string_view kind, std::string_view checked, std::string_view entry,
                              std::string_view owner) {
  return {
      {"01", fmt::format("error occured while checking if {}{} ,of {} ,exists or not", kind, checked, owner)},
      {"02",
       fmt::format("error occured while inserting the new {} entry({} ,of {}) info", kind, entry, owner)},
      {"03", fmt::format("error occured while updating the {} entry({} ,of {}) info", kind, entry, owner)}};
}

http::Fields with_counts(http::Fields parameters, const element& node) {
  parameters.emplace_back("nbreOfCorrectAnswers", number(node.nbreCorrectAnswers));
  parameters.emplace_back("nbreOfWrongAnswers", number(node.nbreWrongAnswers));
  return parameters;
}

http::Fields module_fields(const std::string& userName, const moduleElement& node) {
  return with_counts({{"username", userName},
                      {"moduleName", node.name},
                      {"moduleScore", number(node.score)},
                      {"progress", number(node.moduleProgress)},
                      {"durationInSeconds", number(node.moduleDuration)}},
                     node);
}

http::Fields lesson_fields(const std::string& userName, const std::string& moduleName,
                           const lessonElement& node) {
  return with_counts({{"username", userName},
                      {"moduleName", moduleName},
                      {"lessonName", node.name},
                      {"lessonScore", number(node.score)},
                      {"progress", number(node.lessonProgress)},
                      {"durationInSeconds", number(node.lessonDuration)}},
                     node);
}

http::Fields activity_fields(const std::string& userID, const std::string& moduleName,
                             const std::string& lessonName, const questionElement& node) {
  return with_counts({{"userID", userID},
                      {"moduleName", moduleName},
                      {"lessonName", lessonName},
                      {"activityName", node.name},
                      {"activityScore", number(node.score)},
                      {"activityType", node.questionType}},
                     node);
}

Verdict uploadGlobalModuleData(const Reply& reply, const std::string& userName, const moduleElement& node) {
  if (const auto reason = reply.refusal(failure_messages("module", node.name, node.name, "user " + userName)))
    return refused(*reason);
  log::info("global module data is sent with success");
  return Verdict(UploadJournal::Mark(
      {std::string(UploadJournal::kScoreModule), node.name, UploadJournal::figures(node)}));
}

// The mark holds the server's user id, which the lesson's activities need.
Verdict uploadGlobalLessonData(const Reply& reply, const std::string& userName, const std::string& moduleName,
                               const lessonElement& node) {
  if (const auto reason =
          reply.refusal(failure_messages("lesson", node.name, "lesson" + node.name, "user " + userName)))
    return refused(*reason);
  if (reply.identifier("userid:").empty()) return refused("UserID is null or empty");
  log::info("global lesson data is sent with success");
  return Verdict(UploadJournal::Mark({std::string(UploadJournal::kScoreLessonOwing), moduleName, node.name,
                                      UploadJournal::figures(node), reply.identifier("userid:")}));
}

Verdict uploadGlobalActivityData(const Reply& reply, const std::string& userID, const std::string& moduleName,
                                 const std::string& lessonName, const questionElement& node) {
  const std::string activity = lessonName + "_" + node.name;
  if (const auto reason = reply.refusal(failure_messages("activity", activity, activity, "userID " + userID)))
    return refused(*reason);
  log::info("global activity data is sent with success");
  return Verdict(UploadJournal::Mark({std::string(UploadJournal::kScoreActivity), moduleName, lessonName,
                                      node.name, UploadJournal::figures(node), node.questionType}));
}

// Of a lesson whose activities are owed: the user id that they need, and those accepted, by name and figures.
struct Owed {
  std::string figures;
  std::string user_id;
  std::set<std::pair<std::string, std::string>> activities;
};

std::map<std::pair<std::string, std::string>, Owed> owed_lessons(
    const std::vector<UploadJournal::Mark>& marks) {
  std::map<std::pair<std::string, std::string>, Owed> owed;
  for (const UploadJournal::Mark& mark : marks) {
    const auto& f = mark.fields;
    if (f[0] == UploadJournal::kScoreLessonOwing) owed[{f[1], f[2]}] = {f[3], f[4], {}};
    if (f[0] == UploadJournal::kScoreActivity)
      owed[{f[1], f[2]}].activities.insert({f[3], f[4] + "|" + f[5]});
  }
  return owed;
}

// Marks what the server accepted; false when it refused, with the reason in the log. Throws when the mark
// could not be written, which ends the run.
TaskOf<bool> write_down(const Verdict* verdict, UploadedProfile* profile, const server::Run* run) {
  if (!verdict->accepted) {
    log::warning("{}", verdict->refusal);
    co_return false;
  }
  const bool marked = co_await profile->mark(*verdict->accepted);
  if (!marked) {
    log::warning("what the server accepted could not be written down: the rest waits for the next run");
    run->end();
  }
  co_return marked;
}

}  // namespace

// A module's refusal ends the run, a lesson's holds back the rest of its module, an activity's the rest of
// its lesson. The last sent tree and the marks are taken again from the profile after each request.
TaskOf<bool> send_score_changes(server::Run run, std::shared_ptr<UploadedProfile> profile,
                                std::vector<moduleElement> tree) {
  const std::string userName = profile->name();
  bool complete = true;
  const auto last_sent = [&]() -> std::vector<moduleElement>* {
    Profile* now = profile->find();
    if (!now) throw Error("the profile is gone");
    return &now->oldPlayerModulesAndLessonsAndQuestionsScores;
  };
  const auto accepted = [&](const Verdict& verdict) { return write_down(&verdict, profile.get(), &run); };
  for (const moduleElement& node : tree) {
    if (is_news(node, named(*last_sent(), node.name), node.name)) {
      log::info("global Module {} ***> user {}", node.name, userName);
      const server::OnItsWay on_its_way;
      const Reply reply =
          co_await run.request(kScripts + "setModuleScore.php", module_fields(userName, node));
      const Verdict verdict = uploadGlobalModuleData(reply, userName, node);
      const bool marked = co_await accepted(verdict);
      if (!marked) co_return false;
    }
    for (const lessonElement& lesson_node : node.lessonsElements) {
      const moduleElement* module_before = named(*last_sent(), node.name);
      const lessonElement* before =
          module_before ? named(module_before->lessonsElements, lesson_node.name) : nullptr;
      if (!is_news(lesson_node, before, node.name + "_" + lesson_node.name)) continue;
      if (node.name.empty()) {
        log::warning("userName or moduleName is empty or null");
        complete = false;
        continue;
      }
      // A lesson whose reply was accepted, and some of its activities, goes no more for their user id.
      auto owed =
          owed_lessons(UploadJournal::owing(UploadJournal::read(userName)))[{node.name, lesson_node.name}];
      if (owed.figures != UploadJournal::figures(lesson_node)) {
        log::info("global lesson {} ***> user {}", lesson_node.name, userName);
        const server::OnItsWay on_its_way;
        const Reply reply = co_await run.request(kScripts + "setLessonScore.php",
                                                 lesson_fields(userName, node.name, lesson_node));
        const Verdict verdict = uploadGlobalLessonData(reply, userName, node.name, lesson_node);
        const std::string user_id = verdict.accepted ? verdict.accepted->fields[4] : "";
        const bool marked = co_await accepted(verdict);
        if (!marked) {
          complete = false;
          break;
        }
        owed = {UploadJournal::figures(lesson_node), user_id, {}};
      }
      bool all_sent = true;
      for (const questionElement& question : lesson_node.questionsElements) {
        const std::string activity = lesson_node.name + "_" + question.name;
        const lessonElement* lesson_before = nullptr;
        if (const moduleElement* m = named(*last_sent(), node.name))
          lesson_before = named(m->lessonsElements, lesson_node.name);
        const questionElement* question_before =
            lesson_before ? named(lesson_before->questionsElements, question.name) : nullptr;
        if (owed.activities.contains(
                {question.name, UploadJournal::figures(question) + "|" + question.questionType}) ||
            !is_news(question, question_before, node.name + "_" + activity))
          continue;
        log::info("global activity {} ***> userID {}", activity, owed.user_id);
        const server::OnItsWay on_its_way;
        const Reply answer =
            co_await run.request(kScripts + "setActivityScore.php",
                                 activity_fields(owed.user_id, node.name, lesson_node.name, question));
        const Verdict verdict =
            uploadGlobalActivityData(answer, owed.user_id, node.name, lesson_node.name, question);
        const bool marked = co_await accepted(verdict);
        if (!marked) {
          all_sent = false;
          break;
        }
      }
      if (all_sent) {
        const Verdict done(UploadJournal::Mark({std::string(UploadJournal::kScoreLesson), node.name,
                                                lesson_node.name, UploadJournal::figures(lesson_node)}));
        co_await accepted(done);
      }
      complete &= all_sent;
    }
  }
  co_return complete;
}

}  // namespace rilobix
