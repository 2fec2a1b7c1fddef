#pragma once

#include "progress/scores/score_tree.h"
#include "progress/statistics/graph_panel.h"

namespace rilobix {

class Highlight;

// The score tree as bars, one level at a time: modules, a module's lessons, a lesson's questions. It opens
// where the button that led here asked it to.
class graph : public PagedGraph, public ScoreTree {
 public:
  enum class View { lessonsView, modulesView, questionsView };

  struct modulesLogos {
    std::string moduleName;
    std::shared_ptr<Texture> moduleSprite;

    static void describe(Type<modulesLogos>& type);
  };

  void onBarClick(Object& bar);
  void onClickGraphEnterBtn();
  void OnClickGoBackBtn();

  void setGraphColorBasedOnView(View view);
  void setGraphTitleImageTo(std::string_view module_id);
  void setGraphTitleImageTo(std::shared_ptr<Texture> picture) { graphUi->show_title(std::move(picture)); }
  Object& createdotElement(Vec2 position);
  static float getdigitsAfterPoint(float number);

  std::vector<Ref<Object>> uiRelatedToLessonsAndModules, uiRelatedToQuestions, uiRelatedToLessons;
  Ref<Label> lessonTitleName, graphQuestionTypeTextUi;
  Ref<Button> goBackBtn;
  Color modulesBarColor, lessonsBarColor, questionsColor;
  std::vector<modulesLogos> moduleLogosList;
  std::shared_ptr<Texture> graphGlobalInfoTitleSprite, circleSprite, bar_sprite;
  std::shared_ptr<Highlight> focus_material;  // marks the bar whose figures are shown

  View currentView = View::modulesView;

  static void describe(Type<graph>& type);

 private:
  void on_create() override;
  Object& make_slot(float x) override;
  std::string fill_slot(Object& bar, int element_index) override;

  void open_as_called(const Player& player);
  void add_up_totals();
  template <class Element>
  void show_view(View view, const std::vector<Element>& level);
  void show_lessons();
  void show_questions();

  void setUiTotalExtraInfo();
  void setUiModuleExtraInfo(const moduleElement& scores);
  void setUiLessonExtraInfo(const lessonElement& scores);
  void setUiQuestionExtraInfo(const questionElement& scores);
  void focus_on(std::string name, View level);

  std::vector<moduleElement> elements;
  moduleElement totals_;
  // Both point into `elements`, which is built once.
  const moduleElement* currentModuleElement = nullptr;
  const lessonElement* currentLessonElement = nullptr;
  std::vector<element> currentElements;
  std::string focused_;
  Color bar_color_;
};

}  // namespace rilobix
