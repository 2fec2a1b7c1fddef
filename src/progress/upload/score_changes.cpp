#include "progress/upload/score_changes.h"

#include <tuple>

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

Reply request_node(Run& run, const std::string& script, http::Fields parameters, const element& node) {
  parameters.emplace_back("nbreOfCorrectAnswers", number(node.nbreCorrectAnswers));
  parameters.emplace_back("nbreOfWrongAnswers", number(node.nbreWrongAnswers));
  return run.request(kScripts + script, parameters);
}

requestResult uploadGlobalModuleData(Run& run, const std::string& userName, const moduleElement& node) {
  if (userName.empty()) return {false, "userName or moduleE is empty or null"};
  log::info("global Module {} ***> user {}", node.name, userName);
  const Reply reply = request_node(run, "setModuleScore.php",
                                   {{"username", userName},
                                    {"moduleName", node.name},
                                    {"moduleScore", number(node.score)},
                                    {"progress", number(node.moduleProgress)},
                                    {"durationInSeconds", number(node.moduleDuration)}},
                                   node);
  if (const auto reason = reply.failure(failure_messages("module", node.name, node.name, "user " + userName)))
    return {false, *reason};
  if (!reply.has_status_code()) return {false, std::string(kNoStatusCode)};
  log::info("global module data is sent with success");
  return {true};
}

// On success the message is the server's user id.
requestResult uploadGlobalLessonData(Run& run, const std::string& userName, const std::string& moduleName,
                                     const lessonElement& node) {
  if (userName.empty() || moduleName.empty()) return {false, "userName or moduleName is empty or null"};
  log::info("global lesson {} ***> user {}", node.name, userName);
  const Reply reply = request_node(run, "setLessonScore.php",
                                   {{"username", userName},
                                    {"moduleName", moduleName},
                                    {"lessonName", node.name},
                                    {"lessonScore", number(node.score)},
                                    {"progress", number(node.lessonProgress)},
                                    {"durationInSeconds", number(node.lessonDuration)}},
                                   node);
  if (const auto reason =
          reply.failure(failure_messages("lesson", node.name, "lesson" + node.name, "user " + userName)))
    return {false, *reason};
  if (reply.identifier("userid:").empty()) return {false, "UserID is null or empty"};
  log::info("global lesson data is sent with success");
  return {true, reply.identifier("userid:")};
}

requestResult uploadGlobalActivityData(Run& run, const std::string& userID, const std::string& moduleName,
                                       const std::string& lessonName, const questionElement& node) {
  if (userID.empty() || moduleName.empty() || lessonName.empty())
    return {false, "userName or moduleName or lessonName is empty or null"};
  const std::string activity = lessonName + "_" + node.name;
  log::info("global activity {} ***> userID {}", activity, userID);
  const Reply reply = request_node(run, "setActivityScore.php",
                                   {{"userID", userID},
                                    {"moduleName", moduleName},
                                    {"lessonName", lessonName},
                                    {"activityName", node.name},
                                    {"activityScore", number(node.score)},
                                    {"activityType", node.questionType}},
                                   node);
  if (const auto reason = reply.failure(failure_messages("activity", activity, activity, "userID " + userID)))
    return {false, *reason};
  if (!reply.has_status_code()) return {false, std::string(kNoStatusCode)};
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

// Each level stops at its own first failure and tells whether everything at and below it was accepted.

bool send_activities(Run& run, const std::string& userID, const std::string& moduleName,
                     const lessonElement& lesson, lessonElement& sent, const std::function<void()>& keep) {
  for (const questionElement& node : lesson.questionsElements) {
    questionElement* before = find_named(sent.questionsElements, &element::name, node.name);
    if (!is_news(node, before, fmt::format("{}_{}_{}", moduleName, lesson.name, node.name))) continue;
    if (!succeeded(uploadGlobalActivityData(run, userID, moduleName, lesson.name, node))) return false;
    copy_figures(before ? *before : sent.questionsElements.emplace_back(), node);
    keep();
  }
  return true;
}

bool send_lessons(Run& run, const std::string& userName, const moduleElement& parent, moduleElement& sent,
                  const std::function<void()>& keep) {
  bool complete = true;
  for (const lessonElement& node : parent.lessonsElements) {
    lessonElement* before = find_named(sent.lessonsElements, &element::name, node.name);
    if (!is_news(node, before, parent.name + "_" + node.name)) continue;
    const requestResult result = uploadGlobalLessonData(run, userName, parent.name, node);
    if (!succeeded(result)) return false;
    lessonElement& lesson = before ? *before : sent.lessonsElements.emplace_back();
    copy_figures(lesson, node);
    mark_unfinished(lesson);
    const bool all_sent = send_activities(run, result.message, parent.name, node, lesson, keep);
    if (all_sent) {
      copy_figures(lesson, node);
      keep();
    }
    complete &= all_sent;
  }
  return complete;
}

}  // namespace

bool send_score_changes(Run& run, const std::string& userName, const std::vector<moduleElement>& tree,
                        std::vector<moduleElement>& last_sent, const std::function<void()>& keep) {
  bool complete = true;
  for (const moduleElement& node : tree) {
    moduleElement* before = find_named(last_sent, &element::name, node.name);
    if (is_news(node, before, node.name)) {
      if (!succeeded(uploadGlobalModuleData(run, userName, node))) return false;
      if (!before) before = &last_sent.emplace_back();
      copy_figures(*before, node);
      keep();
    }
    complete &= send_lessons(run, userName, node, *before, keep);
  }
  return complete;
}

}  // namespace rilobix
