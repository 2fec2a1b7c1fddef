#include "progress/upload/score_changes.h"

#include <tuple>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "progress/find_named.h"
#include "progress/upload/server.h"

namespace rilobix {
namespace {

using namespace server;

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

requestResult uploadGlobalModuleData(const Reply& reply, const std::string& userName,
                                     const moduleElement& node) {
  if (const auto reason = reply.refusal(failure_messages("module", node.name, node.name, "user " + userName)))
    return {false, *reason};
  log::info("global module data is sent with success");
  return {true};
}

// On success the message is the server's user id.
requestResult uploadGlobalLessonData(const Reply& reply, const std::string& userName,
                                     const lessonElement& node) {
  if (const auto reason =
          reply.refusal(failure_messages("lesson", node.name, "lesson" + node.name, "user " + userName)))
    return {false, *reason};
  if (reply.identifier("userid:").empty()) return {false, "UserID is null or empty"};
  log::info("global lesson data is sent with success");
  return {true, reply.identifier("userid:")};
}

requestResult uploadGlobalActivityData(const Reply& reply, const std::string& userID,
                                       const std::string& activity) {
  if (const auto reason = reply.refusal(failure_messages("activity", activity, activity, "userID " + userID)))
    return {false, *reason};
  log::info("global activity data is sent with success");
  return {true};
}

// What the server now holds of a node, without its children.
void copy_counts(element& sent, const element& node) {
  sent.name = node.name;
  counts(sent) = counts(node);
}
void copy_figures(moduleElement& sent, const moduleElement& node) {
  copy_counts(sent, node);
  sent.moduleProgress = node.moduleProgress;
  sent.moduleDuration = node.moduleDuration;
}
void copy_figures(lessonElement& sent, const lessonElement& node) {
  copy_counts(sent, node);
  sent.lessonProgress = node.lessonProgress;
  sent.lessonDuration = node.lessonDuration;
}
void copy_figures(questionElement& sent, const questionElement& node) {
  copy_counts(sent, node);
  sent.questionType = node.questionType;
}

// A lesson whose reply was accepted but not yet all its activities: no lesson has a negative count, so the
// next run sends it again, for the user id that the rest of them need.
void mark_unfinished(lessonElement& sent) { sent.nbreCorrectAnswers = -1; }

}  // namespace

// A module's failure ends the run, a lesson's holds back the rest of its module, an activity's the rest of
// its lesson.
TaskOf<bool> send_score_changes(Run run, std::string userName, std::vector<moduleElement> tree,
                                std::vector<moduleElement> last_sent, ScoreMarks keep) {
  using namespace server;
  const auto write_down = [&] {
    if (keep(last_sent)) return;
    run.end();
    throw Error("what the server accepted could not be written down: the rest waits for the next run");
  };
  bool complete = true;
  for (const moduleElement& node : tree) {
    moduleElement* before = find_named(last_sent, &element::name, node.name);
    if (is_news(node, before, node.name)) {
      if (userName.empty()) co_return succeeded({false, "userName or moduleE is empty or null"});
      log::info("global Module {} ***> user {}", node.name, userName);
      const Reply reply =
          co_await run.request(kScripts + "setModuleScore.php", module_fields(userName, node));
      if (!succeeded(uploadGlobalModuleData(reply, userName, node))) co_return false;
      if (!before) before = &last_sent.emplace_back();
      copy_figures(*before, node);
      write_down();
    }
    for (const lessonElement& lesson_node : node.lessonsElements) {
      lessonElement* lesson_before = find_named(before->lessonsElements, &element::name, lesson_node.name);
      if (!is_news(lesson_node, lesson_before, node.name + "_" + lesson_node.name)) continue;
      if (userName.empty() || node.name.empty()) {
        complete = succeeded({false, "userName or moduleName is empty or null"});
        break;
      }
      log::info("global lesson {} ***> user {}", lesson_node.name, userName);
      const Reply reply = co_await run.request(kScripts + "setLessonScore.php",
                                               lesson_fields(userName, node.name, lesson_node));
      const requestResult result = uploadGlobalLessonData(reply, userName, lesson_node);
      if (!succeeded(result)) {
        complete = false;
        break;
      }
      const std::string& userID = result.message;
      lessonElement& lesson = lesson_before ? *lesson_before : before->lessonsElements.emplace_back();
      copy_figures(lesson, lesson_node);
      mark_unfinished(lesson);
      bool all_sent = true;
      for (const questionElement& question : lesson_node.questionsElements) {
        questionElement* question_before =
            find_named(lesson.questionsElements, &element::name, question.name);
        const std::string activity = lesson_node.name + "_" + question.name;
        if (!is_news(question, question_before, node.name + "_" + activity)) continue;
        if (userID.empty() || lesson_node.name.empty()) {
          all_sent = succeeded({false, "userName or moduleName or lessonName is empty or null"});
          break;
        }
        log::info("global activity {} ***> userID {}", activity, userID);
        const Reply answer =
            co_await run.request(kScripts + "setActivityScore.php",
                                 activity_fields(userID, node.name, lesson_node.name, question));
        if (!succeeded(uploadGlobalActivityData(answer, userID, activity))) {
          all_sent = false;
          break;
        }
        copy_figures(question_before ? *question_before : lesson.questionsElements.emplace_back(), question);
        write_down();
      }
      if (all_sent) {
        copy_figures(lesson, lesson_node);
        write_down();
      }
      complete &= all_sent;
    }
  }
  co_return complete;
}

}  // namespace rilobix
