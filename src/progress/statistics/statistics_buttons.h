#pragma once

#include <string>

#include "engine/scene/component.h"

// What the buttons to the statistics carry. The three callers only tell the bar graph where to open.
namespace rilobix {

class generalStatsGraphCaller : public Component {
 public:
  void onClickGeneralStatsBtn();

  static void describe(Type<generalStatsGraphCaller>& type);
};

class moduleStatsGraphCaller : public Component {
 public:
  // For an object named like "M3 Button"; without one, for the module whose menu is showing.
  void onClickModuleStatsBtn(Ref<Object> moduleButton);

  static void describe(Type<moduleStatsGraphCaller>& type);
};

class lessonStatsGraphCaller : public Component {
 public:
  void onClickLessonStatsBtn();

  static void describe(Type<lessonStatsGraphCaller>& type);
};

// Goes to a statistics screen and back without moving the learner's resume point.
class StatisticsVisit : public Component {
 public:
  void open(const std::string& scene);
  void go_back();

  static void describe(Type<StatisticsVisit>& type);
};

}  // namespace rilobix
