#pragma once

#include "core/records/score_records.h"
#include "core/records/session_records.h"

namespace rilobix {

class Player;

// What the live learner and a stored profile have in common, with the values of a new learner.
struct Profile {
  StoredList<sessionElement> oldSessionsElements = kAbsent;
  // The last score tree that the upload sent whole.
  StoredList<moduleElement> oldPlayerModulesAndLessonsAndQuestionsScores = kAbsent;
  StoredList<gamePlaySession> sessions = kAbsent;
  bool latestUser = false;
  StoredText playerName = "player";
  StoredText password;  // a digest or empty; never logged or shown
  StoredText languageApp;
  StoredText languageLecon = "fr";
  bool subOn = false;
  StoredText fileName;  // the session stamp
  int ScreenSavingFrameNumber = 0;
  int CamSavingFrameNumber = 0;
  int AudioSavingNumber = 0;
  // The resume point: a scene and a step in it.
  StoredText currentLecon = "Modules_Menu";
  int currentTimeline = 0;
  StoredArray<bool> qcms_lecon1 = kAbsent;
  StoredList<std::shared_ptr<Module>> modules;
  StoredList<std::shared_ptr<Module>> OldModules;
  StoredText photo_de_Profil = kAbsent;
  StoredText questionPWD = kAbsent;
  StoredText reponsePWD = kAbsent;

  // Null without a record.
  std::shared_ptr<Module> find_module(std::string_view module_id) const;
  std::shared_ptr<Lesson> find_lesson(std::string_view module_id, std::string_view lesson_id) const;
  std::shared_ptr<Eval> find_eval(std::string_view module_id, std::string_view lesson_id,
                                  std::string_view question_id) const;
};

// A session stamp is "_" and the launch time. The last field is the day again, as in the stored stamps.
inline constexpr std::string_view kSessionStampPattern = "_yyyy-MM-dd_HH-mm-dd";

// One profile as it lies on the device: the root of a save file.
struct UserData : Profile, OpenRecords {
  UserData() = default;
  // Shares the learner's progress tree, and has no colour.
  explicit UserData(const Player& player);

  StoredArray<float> color = kAbsent;  // of the profile's tile: red, green, blue
  float volume = 100;

  static constexpr std::string_view kStoredName = "UserData";
  static void members(auto&& visit) {
    visit("oldSessionsElements", &UserData::oldSessionsElements);
    visit("oldPlayerModulesAndLessonsAndQuestionsScores",
          &UserData::oldPlayerModulesAndLessonsAndQuestionsScores);
    visit("compact_CurrentSessionValuesAfterLatestUpdateOfGlobalSession",
          &UserData::compact_CurrentSessionValuesAfterLatestUpdateOfGlobalSession);
    visit("sessions", &UserData::sessions);
    visit("currentSession", &UserData::currentSession);
    visit("currentModule", &UserData::currentModule);
    visit("currentLessonHist", &UserData::currentLessonHist);
    visit("globalSession", &UserData::globalSession);
    visit("latestUser", &UserData::latestUser);
    visit("color", &UserData::color);
    visit("playerName", &UserData::playerName);
    visit("password", &UserData::password);
    visit("languageApp", &UserData::languageApp);
    visit("languageLecon", &UserData::languageLecon);
    visit("subOn", &UserData::subOn);
    visit("fileName", &UserData::fileName);
    visit("ScreenSavingFrameNumber", &UserData::ScreenSavingFrameNumber);
    visit("CamSavingFrameNumber", &UserData::CamSavingFrameNumber);
    visit("AudioSavingNumber", &UserData::AudioSavingNumber);
    visit("currentLecon", &UserData::currentLecon);
    visit("currentTimeline", &UserData::currentTimeline);
    visit("qcms_lecon1", &UserData::qcms_lecon1);
    visit("modules", &UserData::modules);
    visit("OldModules", &UserData::OldModules);
    visit("photo_de_Profil", &UserData::photo_de_Profil);
    visit("volume", &UserData::volume);
    visit("questionPWD", &UserData::questionPWD);
    visit("reponsePWD", &UserData::reponsePWD);
  }
};

}  // namespace rilobix
