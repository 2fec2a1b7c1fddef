/*
 * Compares a score tree with the last sent one and sends the difference in small steps:
 * `next_score_step` picks one, `send` carries it out, and the loop in `send_score_changes` feeds
 * the outcome back into the next plan. An accepted step becomes a journal mark, and writing that
 * mark is what moves the plan on. A refused step changes only `ScoresHeldBack`, which lasts for
 * one run, so a later run tries it again. Nodes are matched between the trees by name, but a step
 * names them by position, so the tree must not change while its steps are in use.
 */
#include "progress/upload/score_changes.h"

#include <map>
#include <set>
#include <tuple>

#include "core/records/find_named.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "progress/upload/server.h"

namespace rilobix {
namespace {

using server::number;
using server::refused;
using server::Reply;
using server::Verdict;

// Joined to the server's address, which already ends with a slash, so this starts without one and
// ends with one.
const std::string kScripts = "Core_db/ManageGlobalplayerScoreAndInfo/";

// What the server holds of a node.
auto counts(auto& node) { return std::tie(node.score, node.nbreCorrectAnswers, node.nbreWrongAnswers); }
// The counts are references into the node, so the result is for comparing at once and must not
// outlive the node. A value left out here could change without the node being sent again.
auto figures(const moduleElement& node) {
  return std::tuple(counts(node), node.moduleProgress, node.moduleDuration);
}
auto figures(const lessonElement& node) {
  return std::tuple(counts(node), node.lessonProgress, node.lessonDuration);
}
// The type counts as a figure too: an activity whose type alone has changed is sent again.
auto figures(const questionElement& node) {
  return std::tuple(counts(node), std::string_view(node.questionType));
}

// The node of the same name in the tree that the server holds, or null.
template <class List>
auto* named(List& list, std::string_view name) {
  return find_named(list, &element::name, name);
}

// Looks at the node's own figures and not at its children. A null `sent` means a new node, which
// differs.
template <class Element>
bool differs(const Element& node, const Element* sent) {
  return !sent || figures(node) != figures(*sent);
}

// `checked` and `entry` are how the script's messages name the node.
http::Fields failure_messages(std::string_view kind, std::string_view checked, std::string_view entry,
                              std::string_view owner) {
  // `Reply::refusal` compares a code with a whole token, so "011" does not match "01". A code with
  // letters would have to be in small letters, as the tokens are.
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

// The script is given the user id in place of the user name, so an activity cannot go before its
// lesson's reply has brought that id.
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

// The mark takes its figures from the same node that the request was built from, so it records
// what was sent and not what the learner has scored since.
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
  // Without the id none of the lesson's activities could be sent, so a reply that lacks it counts
  // as a refusal even when it holds no error code. The prefix is in small letters because the
  // tokens are: "UserID:42" is found as "userid:42" and gives "42".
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
  // `owed_lessons` reads these fields by position, so a change of their order must be made there
  // too.
  return Verdict(UploadJournal::Mark({std::string(UploadJournal::kScoreActivity), moduleName, lessonName,
                                      node.name, UploadJournal::figures(node), node.questionType}));
}

// Of a lesson whose activities are owed: the user id that they need, and those accepted, by name and figures.
struct Owed {
  // The lesson's figures when the server accepted it, which tell whether the lesson has changed
  // since.
  std::string figures;
  std::string user_id;
  std::set<std::pair<std::string, std::string>> activities;
};

// The order of the marks matters. A later mark of the same lesson replaces its entry together with
// the activities gathered so far, so those accepted under the earlier mark no longer count as
// accepted.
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

// The request of a step and its verdict. The tree and the step are the caller's, which awaits this.
TaskOf<Verdict> send(server::Run run, std::string userName, const std::vector<moduleElement>* tree,
                     const ScoreStep* step) {
  // `tree` and `step` are pointers into the awaiting coroutine's frame and stay valid over the
  // wait; the run and the name are copies of this coroutine's own.
  const moduleElement& node = tree->at(step->module);
  if (step->kind == ScoreStep::Kind::module) {
    log::info("global Module {} ***> user {}", node.name, userName);
    const Reply reply = co_await run.request(kScripts + "setModuleScore.php", module_fields(userName, node));
    co_return uploadGlobalModuleData(reply, userName, node);
  }
  const lessonElement& lesson = node.lessonsElements.at(step->lesson);
  if (step->kind == ScoreStep::Kind::lesson_sent) {
    // Nothing is left to ask the server, so the verdict is made here, and the caller writes its
    // mark like that of a request.
    co_return Verdict(UploadJournal::Mark(
        {std::string(UploadJournal::kScoreLesson), node.name, lesson.name, UploadJournal::figures(lesson)}));
  }
  if (step->kind == ScoreStep::Kind::lesson) {
    // Refused without a request, which holds back the rest of this module for the run.
    if (node.name.empty()) co_return refused("userName or moduleName is empty or null");
    log::info("global lesson {} ***> user {}", lesson.name, userName);
    const Reply reply =
        co_await run.request(kScripts + "setLessonScore.php", lesson_fields(userName, node.name, lesson));
    co_return uploadGlobalLessonData(reply, userName, node.name, lesson);
  }
  const questionElement& activity = lesson.questionsElements.at(step->activity);
  log::info("global activity {}_{} ***> userID {}", lesson.name, activity.name, step->user_id);
  const Reply reply = co_await run.request(kScripts + "setActivityScore.php",
                                           activity_fields(step->user_id, node.name, lesson.name, activity));
  co_return uploadGlobalActivityData(reply, step->user_id, node.name, lesson.name, activity);
}

}  // namespace

// Keeps no state: progress shows only through the arguments. For a new module M1 with one lesson
// L1 and one activity P1, successive calls give module, lesson, activity and lesson_sent, then
// nothing, which makes three requests and four marks.
std::optional<ScoreStep> next_score_step(const std::vector<moduleElement>& tree,
                                         const std::vector<moduleElement>& sent,
                                         const std::vector<UploadJournal::Mark>& owing,
                                         const ScoresHeldBack& held) {
  using Kind = ScoreStep::Kind;
  if (held.all) return std::nullopt;
  const auto owed = owed_lessons(owing);
  for (std::size_t m = 0; m < tree.size(); ++m) {
    const moduleElement& node = tree[m];
    const moduleElement* module_before = named(sent, node.name);
    // A module goes before its lessons, which are not looked at until its mark has made it equal
    // to the last sent one. Refused modules need no test here, since one refusal sets `held.all`.
    if (differs(node, module_before)) return ScoreStep{Kind::module, m};
    if (held.modules.contains(node.name)) continue;
    for (std::size_t l = 0; l < node.lessonsElements.size(); ++l) {
      const lessonElement& lesson = node.lessonsElements[l];
      const lessonElement* before =
          module_before ? named(module_before->lessonsElements, lesson.name) : nullptr;
      // This passes over the activities too: one that has changed is not sent while its lesson's
      // own figures are as before.
      if (!differs(lesson, before)) continue;
      const auto owed_lesson = owed.find({node.name, lesson.name});
      // A mark counts only for the figures it was made with. If the lesson was accepted with score
      // 3 and now has 5, the lesson goes again first, and its new mark replaces the old.
      if (owed_lesson == owed.end() || owed_lesson->second.figures != UploadJournal::figures(lesson))
        return ScoreStep{Kind::lesson, m, l};
      // Tested after the lesson's own step, because it is an activity's refusal that puts a lesson
      // here. The loop goes on with the next lesson.
      if (held.lessons.contains({node.name, lesson.name})) continue;
      const Owed& accepted = owed_lesson->second;
      for (std::size_t a = 0; a < lesson.questionsElements.size(); ++a) {
        const questionElement& activity = lesson.questionsElements[a];
        const questionElement* activity_before =
            before ? named(before->questionsElements, activity.name) : nullptr;
        // The key must be built just as `owed_lessons` builds it. A new lesson has no `before`, so
        // only the marks can tell that one of its activities was accepted.
        if (accepted.activities.contains(
                {activity.name, UploadJournal::figures(activity) + "|" + activity.questionType}) ||
            !differs(activity, activity_before))
          continue;
        return ScoreStep{Kind::activity, m, l, a, accepted.user_id};
      }
      // Reached when no activity is left to send, so at once for a lesson that has none. A refused
      // activity keeps its lesson from getting here, and the lesson stays owed.
      return ScoreStep{Kind::lesson_sent, m, l};
    }
  }
  return std::nullopt;
}

// Each set filled here is tested at one place in `next_score_step`. Without an entry the plan
// would give the refused step again. `send` never refuses a `lesson_sent`, which shares the case
// of the activities.
void hold_back(const std::vector<moduleElement>& tree, const ScoreStep& step, ScoresHeldBack& held) {
  const moduleElement& node = tree.at(step.module);
  switch (step.kind) {
    case ScoreStep::Kind::module:
      held.all = true;
      break;
    case ScoreStep::Kind::lesson:
      held.modules.insert(node.name);
      break;
    case ScoreStep::Kind::activity:
    case ScoreStep::Kind::lesson_sent:
      held.lessons.insert({node.name, node.lessonsElements.at(step.lesson).name});
      break;
  }
}

// A changed parent does not hide its children: if M1 has a new score and its lesson L2 is as
// before, "M1_L2" is listed without "M1". An unchanged lesson stands for its activities, which are
// not listed.
std::vector<std::string> unchanged_scores(const std::vector<moduleElement>& tree,
                                          const std::vector<moduleElement>& sent) {
  std::vector<std::string> unchanged;
  for (const moduleElement& node : tree) {
    const moduleElement* module_before = named(sent, node.name);
    if (!differs(node, module_before)) unchanged.push_back(node.name);
    for (const lessonElement& lesson : node.lessonsElements) {
      const lessonElement* before =
          module_before ? named(module_before->lessonsElements, lesson.name) : nullptr;
      const std::string path = node.name + "_" + lesson.name;
      if (!differs(lesson, before)) {
        unchanged.push_back(path);
        continue;
      }
      for (const questionElement& activity : lesson.questionsElements) {
        if (before && !differs(activity, named(before->questionsElements, activity.name)))
          unchanged.push_back(path + "_" + activity.name);
      }
    }
  }
  return unchanged;
}

// A step that the server accepted is marked before the next is planned. Each step goes once a run: one whose
// mark did not take it off the plan would go again and again.
TaskOf<bool> send_score_changes(server::Run run, std::shared_ptr<UploadedProfile> profile,
                                std::vector<moduleElement> tree) {
  // Looks the profile up at each call, since it can go while a request is awaited. The reference
  // is for use at once and must not be kept over a `co_await`.
  const auto last_sent = [&]() -> const std::vector<moduleElement>& {
    const Profile* now = profile->find();
    if (!now) throw Error("the profile is gone");
    return now->oldPlayerModulesAndLessonsAndQuestionsScores;
  };
  for (const std::string& path : unchanged_scores(tree, last_sent())) log::info("{} didn't change!", path);
  ScoresHeldBack held;
  std::set<ScoreStep> taken;
  while (true) {
    const std::optional<ScoreStep> step =
        next_score_step(tree, last_sent(), UploadJournal::owing(UploadJournal::read(profile->name())), held);
    // Also true when there was nothing to send from the start.
    if (!step) co_return !held.any();
    // The user id is part of the comparison, so an activity under another id is another step. The
    // positions stay comparable because `tree` is this coroutine's own copy.
    if (!taken.insert(*step).second) {
      log::error("a score that the server accepted is not marked: the run ends");
      co_return false;
    }
    // Lives to the end of the loop's body, so that a quit waits for the mark as well as for the
    // reply. An exception from `send` ends it too.
    const server::OnItsWay on_its_way;
    const Verdict verdict = co_await send(run, profile->name(), &tree, &*step);
    // A refusal lets the run go on with what is not held back, whereas a transport failure leaves
    // `send` as an exception and ends this coroutine.
    if (!verdict.accepted) {
      log::warning("{}", verdict.refusal);
      hold_back(tree, *step, held);
    } else if (!co_await profile->mark(*verdict.accepted)) {
      log::warning("what the server accepted could not be written down: the rest waits for the next run");
      // The state is shared, so the caller's copy of the run is over as well and starts no further
      // request.
      run.end();
      co_return false;
    }
  }
}

}  // namespace rilobix
