/*
 * Handles the buttons that lead to the statistics and back. The three callers load no scene: they
 * leave a request in the shared Player, made up of the kind of call and the selected module and
 * lesson. StatisticsVisit does the scene changes, through the loading screen.
 */
#include "progress/statistics/statistics_buttons.h"

#include "core/learner/player.h"
#include "core/lesson/scene_name.h"
#include "core/navigation/loading_overlay.h"
#include "engine/base/text.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"

namespace rilobix {
namespace {

// The three fields are written together, so nothing of an earlier selection survives; the general
// call passes an empty selection and thereby clears module and lesson.
void ask_for(graphCallType call, SceneName selection) {
  Player& player = *Player::self();
  player.currentGraphCallType = call;
  player.nameOfTheSelectedModuleFromModulesMenu = std::move(selection.module);
  player.nameOfLessonThatisCurrentllyPlayed = std::move(selection.lesson);
}

}  // namespace

void generalStatsGraphCaller::describe(Type<generalStatsGraphCaller>& type) {
  type.operation("onClickGeneralStatsBtn", &generalStatsGraphCaller::onClickGeneralStatsBtn);
}

void generalStatsGraphCaller::onClickGeneralStatsBtn() { ask_for(graphCallType::generalCall, {}); }

void moduleStatsGraphCaller::describe(Type<moduleStatsGraphCaller>& type) {
  type.operation("onClickModuleStatsBtn", &moduleStatsGraphCaller::onClickModuleStatsBtn);
}

void moduleStatsGraphCaller::onClickModuleStatsBtn(Ref<Object> moduleButton) {
  // "m3 Button" is cut at the space to "m3" and then raised to "M3"; the lesson is left empty.
  const std::string id =
      moduleButton ? text::split(moduleButton->name(), " ").front() : SceneName::active().module;
  ask_for(graphCallType::fromModuleCall, {text::upper(id)});
}

void lessonStatsGraphCaller::describe(Type<lessonStatsGraphCaller>& type) {
  type.operation("onClickLessonStatsBtn", &lessonStatsGraphCaller::onClickLessonStatsBtn);
}

void lessonStatsGraphCaller::onClickLessonStatsBtn() {
  ask_for(graphCallType::fromLessonCall, SceneName::of(Player::self()->currentLecon));
}

void StatisticsVisit::describe(Type<StatisticsVisit>& type) {
  type.operation("open", &StatisticsVisit::open).operation("go_back", &StatisticsVisit::go_back);
}

void StatisticsVisit::open(const std::string& scene) {
  // The way here may lead through the pause menu.
  LoadingScreenBarSystem::self()->loadingScreen2(scene, [] { app_clock().time_scale = 1; });
}

void StatisticsVisit::go_back() {
  const std::string& resume_point = Player::self()->currentLecon;
  // A resume point that is itself a statistics scene would lead back to the statistics, so the
  // modules menu takes its place.
  open(text::contains(resume_point, "Stats") ? kModulesMenuScene : resume_point);
}

}  // namespace rilobix
