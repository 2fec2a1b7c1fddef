/*
 * Gathers what the learner plays into nested records: questions go into a lesson, lessons into a
 * module, modules into a session and sessions into the profile. Starting a lesson opens the levels
 * that are missing; menus, pausing and quitting close them from the inside out. The order matters,
 * because a level is handed to the one above it and that one must still be open. Lesson and
 * session are taken out of their members before they are handled, so closing them again adds
 * nothing. Registering a session also merges it into the cumulative one, updates the score list
 * and saves the profile.
 */
#include "progress/sessions/data_collector.h"

#include "core/learner/player.h"
#include "core/lesson/pause_menu.h"
#include "core/navigation/load_scene.h"
#include "core/save/save_system.h"
#include "core/save/stored_profiles.h"
#include "engine/base/log.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "progress/scores/score_tree.h"
#include "progress/scores/session_scores.h"
#include "progress/sessions/session_merge.h"
#include "progress/upload/data_uploader.h"

namespace rilobix {
namespace {

constexpr double kModuleCloseDelay = 0.2;
constexpr float kLongestQuitWait = 7;
constexpr float kQuitPollPeriod = 0.5;

// A scene without a pause menu counts as one whose menu is closed.
bool pause_menu_is_open() {
  const Ref<PauseMenuScript> menu = PauseMenuScript::self();
  return menu && menu->object().active();
}

}  // namespace

void dataCollector::describe(Type<dataCollector>& type) {
  type.field("Opening_Scene_Name", &dataCollector::Opening_Scene_Name)
      .field("Modules_Menu_Scene_Name", &dataCollector::Modules_Menu_Scene_Name)
      .field("tag_OpeningScene_userLaunchBtn", &dataCollector::tag_OpeningScene_userLaunchBtn)
      .field("tag_back_to_opening_scene_btn", &dataCollector::tag_back_to_opening_scene_btn)
      .field("dataUploaderInstance", &dataCollector::dataUploaderInstance)
      .operation("OnClickStartLessonBtn", &dataCollector::OnClickStartLessonBtn)
      .operation("onClick_lessonPauseBtn", &dataCollector::onClick_lessonPauseBtn)
      .operation("onClick_closePauseMenuBtn", &dataCollector::onClick_closePauseMenuBtn)
      .operation("onClick_GreyPopupPanel", &dataCollector::onClick_GreyPopupPanel)
      .operation("onClick_backTo_lessonsMenu_Btn", &dataCollector::onClick_backTo_lessonsMenu_Btn)
      .operation("OnClickLessonStatsBtn", &dataCollector::OnClickLessonStatsBtn);
}

// The listeners are added under this component, which is how on_disable finds them again. Of the
// buttons that load a scene, only those with the tag for going back to the opening scene register
// the session.
void dataCollector::on_enable() {
  scenes().scene_loaded.add(*this, [this](const Scene& scene) { on_scene_loaded(scene); });
  StoredProfiles::launch_tapped().add(*this, [this] { registerPreviousallyUnsavedSessions(); });
  loadscene::tapped().add(*this, [this](const Ref<Object>& button) {
    if (button->tag() == tag_back_to_opening_scene_btn) registerSession();
  });
}

void dataCollector::on_disable() {
  scenes().scene_loaded.remove(*this);
  StoredProfiles::launch_tapped().remove(*this);
  loadscene::tapped().remove(*this);
}

void dataCollector::on_start() {
  lifecycle().add_quit_handler(*this, [this] { return allows_quit(); });
}

void dataCollector::on_app_pause(bool paused) {
  if (paused) SyncData();
}

void dataCollector::on_scene_loaded(const Scene& scene) {
  if (scene.name == Modules_Menu_Scene_Name) {
    addLessonHistoryToModuleHistory();
    // The lesson is closed at once, the module after a short delay. Should the module be gone by
    // then, close_module() does nothing.
    if (currentModule) call_after(kModuleCloseDelay, [this] { addModuleHistoryToSession(); });
  }
}

// The session is registered before the wait, whose run sends it with the scores.
bool dataCollector::allows_quit() {
  if (scenes().active().name == Opening_Scene_Name || dataUploader::mayQuit()) return true;
  log::info("do not exit until we send data");
  // The module has to be in the session before registerSession() takes the session away.
  close_records();
  registerSession();
  dataUploaderInstance->uploadGlobalSessionDataBeforeExit(kLongestQuitWait, kQuitPollPeriod);
  // Refuses this quit; the wait started above goes on meanwhile.
  return false;
}

// An upload started now could not end before the app does; the quit wait has sent what there was.
void dataCollector::on_app_quit() {
  // If allows_quit() has already closed and registered everything, both calls find nothing and the
  // session is not added twice.
  close_records();
  registerSession();
}

void dataCollector::OnClickStartLessonBtn() {
  // Puts away a lesson that was left open, which the new one would otherwise overwrite. This has
  // to happen while its module is still the current one.
  addLessonHistoryToModuleHistory();
  // An open session or module is carried on, so several lessons started in a row end up in the
  // same one.
  if (!currentSession) {
    currentSession = gamePlaySession::open();
    log::info("--------session is initilized");
  }
  if (!currentModule) {
    currentModule = moduleHistory::open();
    log::info("--------MDOULE is initilized");
  }
  currentLessonHist = lessonHistory::open();
  log::info("--------lesson is initilized");
}

void dataCollector::onClick_lessonPauseBtn() {
  if (currentLessonHist) currentLessonHist->stamp();
  if (currentModule) currentModule->finishDate = record_date_now();
}

// Counterpart of the stamp taken on pausing: the lesson's temporary start date moves to the moment
// the menu closes.
void dataCollector::onClick_closePauseMenuBtn() {
  if (currentLessonHist) currentLessonHist->setTempStartDateToNow();
}

void dataCollector::onClick_backTo_lessonsMenu_Btn() {
  if (currentLessonHist && !currentLessonHist->currentQuestionOrder.empty()) {
    log::info("lessonPauseMenu activeSelf 22----->{}", pause_menu_is_open() ? "True" : "False");
    stamp_unless_paused();
    close_question();
  }
  addLessonHistoryToModuleHistory();
}

// Acts only if the selected profile bears the live learner's name, so that open records are not
// registered on the choice of another profile.
void dataCollector::registerPreviousallyUnsavedSessions() {
  const auto selected = StoredProfiles::selectedUserData();
  if (!selected || Player::self()->playerName != selected->playerName) return;
  if (currentLessonHist && !currentLessonHist->currentQuestionOrder.empty()) close_question();
  addLessonHistoryToModuleHistory();
  addModuleHistoryToSession();
  registerSession();
}

void dataCollector::addAnyRemainingLessonOrModulesToSession() {
  close_records();
  dataUploader::tryUploadGlobalInfo(Player::self(), false);
}

void dataCollector::close_records() {
  if (currentLessonHist) {
    stamp_unless_paused();
    if (!close_question()) log::info("question is not marked as played!! ");
    // Must be read before the lesson is handed over below, which empties currentLessonHist.
    if (currentModule) currentModule->finishDate = currentLessonHist->finishDate;
  }
  addLessonHistoryToModuleHistory();
  close_module();
}

// Registers before uploading, so that the profile already holds the session when the upload is
// tried. No session is open afterwards; the next lesson start opens a new one.
void dataCollector::SyncData() {
  addAnyRemainingLessonOrModulesToSession();
  registerSession();
  if (scenes().active().name != Opening_Scene_Name) dataUploader::tryUpload(Player::self()->playerName);
}

// Needs an open lesson. With the pause menu open, the pause button has already stamped it.
void dataCollector::stamp_unless_paused() {
  if (!pause_menu_is_open()) currentLessonHist->stamp();
}

// Needs an open lesson. The question's variables are reset whether or not it counts as played, so
// nothing of it leaks into the next one.
bool dataCollector::close_question() {
  const bool played = currentLessonHist->canCurrentQuestionBeMarkedAsPlayed();
  if (played) currentLessonHist->addCurrentQuestionToListOfPlayedQuestion();
  currentLessonHist->resetQuestionVaribales();
  return played;
}

void dataCollector::addLessonHistoryToModuleHistory() {
  // Emptied before the checks, so a lesson without played questions, or without an open module, is
  // dropped and not kept for later.
  std::optional<lessonHistory> closing = std::exchange(currentLessonHist, std::nullopt);
  if (!currentModule || !closing || closing->questions.empty()) return;
  if (closing->lesson) closing->lessonScore = closing->lesson->ScoreLesson();
  // Has to precede the copy, which is what the module keeps.
  closing->encapsulateAllQuestions();
  currentModule->lessons_histories.push_back(stored_copy(*closing));
}

void dataCollector::addModuleHistoryToSession() {
  close_module();
  dataUploader::tryUploadGlobalInfo(Player::self(), false);
}

// Three cases: a module without lessons is dropped, one with lessons moves into the open session,
// and one with lessons but no session stays open.
void dataCollector::close_module() {
  if (!currentModule || currentModule->lessons_histories.empty()) {
    currentModule.reset();
  } else if (currentSession) {
    if (currentModule->module) currentModule->moduleScore = currentModule->module->ScoreModule();
    currentSession->modulesPlayed.push_back(stored_copy(*currentModule));
    log::info("module {} : is added to session", currentModule->moduleName);
    currentModule.reset();
  }
}

void dataCollector::registerSession() {
  // Taken out first, so that the score computation below finds no open session in this collector
  // and neither merges nor saves it a second time.
  std::optional<gamePlaySession> session = std::exchange(currentSession, std::nullopt);
  if (!session || session->modulesPlayed.empty()) return log::info("------session is empty! don't save it!");
  // A finish date that was set earlier is kept; only the empty mark is replaced by the present
  // time.
  if (session->finishDate == kEmptyRecordDate) session->finishDate = record_date_now();

  Player& player = *Player::self();
  player.sessions.push_back(*session);
  // Must come before the score record, which is computed from the cumulative session.
  const bool merged = merge_into_cumulative(*this, *session, player);
  SessionScores::addGlobalSession(player.oldSessionsElements,
                                  ScoreTree::getCurrentGlobalSessionE(session->startTime));
  // One save, at the end: a file that held the session both open and registered would have it counted twice.
  if ((merged || player.is_stored()) && SaveSystem::SavePlayerByName(player))
    log::info("<color=green>session is saved</color>");
}

// Merges the open session but leaves it open, unlike registerSession(). The profile is saved only
// if the merge returns true. The player must have a collector.
void dataCollector::updateGlobalSessionData(Player& player) {
  OpenRecords& records = *player.collector;
  if (records.currentSession && merge_into_cumulative(records, *records.currentSession, player))
    SaveSystem::SavePlayerByName(player);
}

}  // namespace rilobix
