/*
 * Folds a play session into the learner's cumulative session in such a way that merging the same
 * session again adds no time twice. The session is first reduced to one entry per module and
 * lesson name; merge_into_cumulative then passes those entries through merge_module and
 * merge_lesson, which add what each lesson has gained. The gain is measured against the compact
 * form that the previous merge left in the same OpenRecords, and that form is replaced at the end
 * of each merge. Scores of known modules and lessons are taken from the learner's profile.
 */
#include "progress/sessions/session_merge.h"

#include "core/records/find_named.h"
#include "engine/base/log.h"

namespace rilobix {
namespace {

void add_missing_questions(lessonHistory& to, const StoredList<StoredText>& questions) {
  for (const StoredText& question : questions) {
    if (std::ranges::find(to.questions, question) == to.questions.end()) to.questions.push_back(question);
  }
}

// Joins repeated plays of one lesson: durations add up, while score and finish date come from the
// play folded last, so the plays must arrive in session order. Plays of 30 and 50 seconds with
// scores 80 and 60 become 80 seconds with score 60.
void fold_lesson(moduleHistory& into, const lessonHistory& played) {
  lessonHistory* known = find_named(into.lessons_histories, &lessonHistory::lessonName, played.lessonName);
  if (known) {
    known->lessonDuration = saturating_add(known->lessonDuration, played.lessonDuration);
    known->finishDate = played.finishDate;
    known->lessonScore = played.lessonScore;
  } else {
    known = &into.lessons_histories.emplace_back(stored_copy(played));
    // Emptied so that the questions pass through add_missing_questions, which also drops one that
    // a single play lists twice.
    known->questions.clear();
  }
  add_missing_questions(*known, played.questions);
}

// Sessions are known by their start. One that was merged with a finish date has been registered, so an open
// session that started in the same second is another one.
bool is_same_session(const gamePlaySession& merged, const gamePlaySession& session) {
  return merged.startTime == session.startTime &&
         (merged.finishDate == kEmptyRecordDate || merged.finishDate == session.finishDate);
}

// `before` is the lesson as it stood at the last merge of the same session, if it was there.
void merge_lesson(moduleHistory& total, const lessonHistory& played, const lessonHistory* before,
                  const Lesson* progress) {
  lessonHistory* sum = find_named(total.lessons_histories, &lessonHistory::lessonName, played.lessonName);
  if (!sum) {
    sum = &total.lessons_histories.emplace_back(
        lessonHistory{.lessonName = played.lessonName,
                      .startDate = played.startDate,
                      .finishDate = played.finishDate,
                      .lessonScore = played.lessonScore,
                      .lessonDuration = played.lessonDuration,
                      .totalNbreOfActivities = played.totalNbreOfActivities});
  } else if (before && before->lessonDuration == played.lessonDuration &&
             before->lessonScore == played.lessonScore) {
    log::info("{} didn't change since last global session update!", played.lessonName);
  } else {
    // Adds just the growth since the last merge: 40 seconds then and 100 now add 60. A duration
    // that shrank adds 0, and a negative one counts as 0.
    const int counted = before ? std::max(before->lessonDuration, 0) : 0;
    sum->lessonDuration =
        saturating_add(sum->lessonDuration, std::max(played.lessonDuration, counted) - counted);
    // The sum spans several sessions, so its score is the learner's present one, not that of this
    // play. Without progress the old score and date stay, though the time above still counts.
    if (progress) {
      sum->lessonScore = progress->ScoreLesson();
      sum->finishDate = played.finishDate;
    }
  }
  // Needed for an unchanged lesson too, since the test above compares duration and score but not
  // questions.
  add_missing_questions(*sum, played.questions);
}

void merge_module(gamePlaySession& total, const moduleHistory& played, const moduleHistory* before,
                  const Module* progress) {
  moduleHistory* sum = find_named(total.modulesPlayed, &moduleHistory::moduleName, played.moduleName);
  if (!sum) {
    sum = &total.modulesPlayed.emplace_back(moduleHistory{.moduleName = played.moduleName,
                                                          .startTime = played.startTime,
                                                          .finishDate = played.finishDate,
                                                          .moduleScore = played.moduleScore});
  } else if (progress) {
    sum->finishDate = played.finishDate;
    sum->moduleScore = progress->ScoreModule();
  }
  // A module that was absent at the last merge has no `before`, so its lessons count in full.
  for (const lessonHistory& lesson : played.lessons_histories) {
    merge_lesson(*sum, lesson,
                 before ? find_named(before->lessons_histories, &lessonHistory::lessonName, lesson.lessonName)
                        : nullptr,
                 progress ? progress->find_lesson(lesson.lessonName).get() : nullptr);
  }
}

}  // namespace

// Modules without lesson records are skipped, and so are lessons without questions, though the
// module of such a lesson stays. The result can therefore be a session with no modules, which is
// not the same as none.
std::optional<gamePlaySession> compact_form(const gamePlaySession& session) {
  if (session.modulesPlayed.empty()) return std::nullopt;
  gamePlaySession compact = session;
  compact.modulesPlayed.clear();
  for (const moduleHistory& played : session.modulesPlayed) {
    if (played.lessons_histories.empty()) continue;
    moduleHistory* known = find_named(compact.modulesPlayed, &moduleHistory::moduleName, played.moduleName);
    if (!known) {
      known = &compact.modulesPlayed.emplace_back(stored_copy(played));
      known->lessons_histories.clear();
    }
    known->finishDate = played.finishDate;
    known->moduleScore = played.moduleScore;
    for (const lessonHistory& lesson : played.lessons_histories) {
      if (!lesson.questions.empty()) fold_lesson(*known, lesson);
    }
  }
  return compact;
}

bool merge_into_cumulative(OpenRecords& records, const gamePlaySession& session, const Profile& learner) {
  std::optional<gamePlaySession> compact = compact_form(session);
  if (learner.modules.empty() || !compact) return false;

  gamePlaySession& total = records.globalSession ? *records.globalSession : records.globalSession.emplace();
  // The cumulative session begins with the first session that goes into it; later ones move just
  // its finish date.
  if (total.modulesPlayed.empty()) total.startTime = session.startTime;
  total.finishDate = session.finishDate;

  auto& merged = records.compact_CurrentSessionValuesAfterLatestUpdateOfGlobalSession;
  // Against another session's snapshot, time already counted there would be subtracted from this
  // one.
  if (merged && !is_same_session(*merged, session)) merged.reset();
  for (const moduleHistory& played : compact->modulesPlayed) {
    merge_module(
        total, played,
        merged ? find_named(merged->modulesPlayed, &moduleHistory::moduleName, played.moduleName) : nullptr,
        learner.find_module(played.moduleName).get());
  }
  // Stored after the loop, because the `before` pointers handed to merge_module lead into the old
  // snapshot.
  merged = std::move(compact);
  return true;
}

}  // namespace rilobix
