#pragma once

#include <string>

#include "core/learner/session_recorder.h"
#include "core/lesson/scene_name.h"

namespace rilobix {

class Player;
class dataUploader;
struct Scene;

// Records play as it happens: opens a session at a lesson's start button, closes lessons into modules and
// modules into the session, registers the session in the profile and starts the uploads.
class dataCollector : public SessionRecorder {
 public:
  // Bound to buttons in the scenes. The start button must call this before it enters the first activity.
  void OnClickStartLessonBtn();
  void onClick_lessonPauseBtn();
  void onClick_closePauseMenuBtn();
  void onClick_GreyPopupPanel() { onClick_closePauseMenuBtn(); }
  void onClick_backTo_lessonsMenu_Btn();
  void OnClickLessonStatsBtn() { addAnyRemainingLessonOrModulesToSession(); }

  // Registers the session that the profile just launched had left open. It follows the launch itself
  // (StoredProfiles::launch_tapped).
  void registerPreviousallyUnsavedSessions();
  void registerSession();
  void addAnyRemainingLessonOrModulesToSession();
  void SyncData();

  // Merges the player's open session into the cumulative one, and saves when there was anything to merge.
  static void updateGlobalSessionData(Player& player);

  std::string Opening_Scene_Name = kOpeningScene;
  std::string Modules_Menu_Scene_Name = kModulesMenuScene;
  // This component outlives the scenes, so it knows their buttons by tag: the module list's back button is
  // the navigation button of that tag (loadscene::tapped). The launch button's tag goes unused, since the
  // launch reaches the recorder through StoredProfiles::launch_tapped; scenes may still set it.
  std::string tag_OpeningScene_userLaunchBtn = "user_launch_btn";
  std::string tag_back_to_opening_scene_btn = "back_to_opening_scene_btn";
  Ref<dataUploader> dataUploaderInstance;

  static void describe(Type<dataCollector>& type);

 private:
  void on_enable() override;
  void on_start() override;
  void on_disable() override;
  void on_app_pause(bool paused) override;
  void on_app_quit() override;

  void on_scene_loaded(const Scene& scene);
  bool allows_quit();

  void stamp_unless_paused();
  // False when the question did not count as played.
  bool close_question();
  // These close the question, the lesson and the module, or only the module, without an upload.
  void close_records();
  void close_module();
  void addLessonHistoryToModuleHistory();
  void addModuleHistoryToSession();
};

}  // namespace rilobix
