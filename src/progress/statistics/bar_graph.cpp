/*
 * Shows the learner's scores as clickable bars and moves between three levels: modules, the
 * lessons of one module and the questions of one lesson. The score tree is built once on creation;
 * show_view copies one level of it into currentElements and has PagedGraph lay out the row, which
 * calls back into make_slot and fill_slot. A click on a bar finds its element by the bar's name,
 * fills the information panel and marks the bar. The selected module and lesson are pointers into
 * the tree, so the tree must not change after creation. They decide what the enter and back
 * buttons open.
 */
#include "progress/statistics/bar_graph.h"

#include <cmath>

#include "core/learner/player.h"
#include "core/records/find_named.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "progress/statistics/module_titles.h"

namespace rilobix {
namespace {

constexpr float kLabelY = -25;
// The rest of the slot is the gap between neighbouring bars.
constexpr float kBarShareOfSlot = 0.9f;

void show(const std::vector<Ref<Object>>& objects, bool shown) {
  for (const Ref<Object>& object : objects) object->set_active(shown);
}

// Gives a pointer into `level` itself, which callers keep as the current selection, so `level`
// must be part of the stored tree and not a temporary.
template <class Element>
const Element* linked(const std::vector<Element>& level, std::string_view name) {
  const Element* found = find_named(level, &element::name, name);
  if (found) {
    log::debug("linked element {} + score {}", found->name, found->score);
  } else {
    log::info("element not found");
  }
  return found;
}

}  // namespace

void graph::modulesLogos::describe(Type<modulesLogos>& type) {
  type.field("moduleName", &modulesLogos::moduleName).field("moduleSprite", &modulesLogos::moduleSprite);
}

void graph::describe(Type<graph>& type) {
  type.base<PagedGraph>()
      .field("uiRelatedToLessonsAndModules", &graph::uiRelatedToLessonsAndModules)
      .field("uiRelatedToQuestions", &graph::uiRelatedToQuestions)
      .field("uiRelatedToLessons", &graph::uiRelatedToLessons)
      .field("lessonTitleName", &graph::lessonTitleName)
      .field("graphQuestionTypeTextUi", &graph::graphQuestionTypeTextUi)
      .field("goBackBtn", &graph::goBackBtn)
      .field("modulesBarColor", &graph::modulesBarColor)
      .field("lessonsBarColor", &graph::lessonsBarColor)
      .field("questionsColor", &graph::questionsColor)
      .field("moduleLogosList", &graph::moduleLogosList)
      .field("graphGlobalInfoTitleSprite", &graph::graphGlobalInfoTitleSprite)
      .field("circleSprite", &graph::circleSprite)
      .field("bar_sprite", &graph::bar_sprite)
      .field("focus_material", &graph::focus_material);
}

void graph::on_create() {
  setUpModulesTotalLessonsCount();
  // Must precede set_up, which copies the offset into `info` and draws the axis with it. The bars
  // stand at height 0, and with another offset a score of 0 would still get a bar of that height.
  startOffset.y = 0;
  set_up();
  graphUi->tagged("graphEnter")->get<Button>()->clicked.add(*this, [this] { onClickGraphEnterBtn(); });
  goBackBtn->clicked.add(*this, [this] { OnClickGoBackBtn(); });

  Player& player = *Player::self();
  elements = getPlayerModulesAndLessonsAndQuestionsScores(player);
  show_view(View::modulesView, elements);
  add_up_totals();
  setUiTotalExtraInfo();
  // Comes last, so that the requested module or lesson replaces the totals just shown. The check
  // keeps open_as_called from taking the front of an empty list.
  if (!elements.empty()) open_as_called(player);
}

void graph::open_as_called(const Player& player) {
  if (player.currentGraphCallType == graphCallType::generalCall) return;
  const moduleElement* selected =
      find_named(elements, &element::name, player.nameOfTheSelectedModuleFromModulesMenu);
  // An unknown module name falls back to the first module, but the module view with the totals
  // then stays open.
  currentModuleElement = selected ? selected : &elements.front();
  if (player.currentGraphCallType == graphCallType::fromModuleCall) {
    // The back button appears only with the lessons it leads back from.
    if (selected && !selected->lessonsElements.empty()) onClickGraphEnterBtn();
    return;
  }
  log::info("switch to questions view");
  if (!selected) return;
  // The module was made current above because the back button leads from these questions to its
  // lessons.
  currentLessonElement =
      find_named(selected->lessonsElements, &element::name, player.nameOfLessonThatisCurrentllyPlayed);
  if (!currentLessonElement || currentLessonElement->questionsElements.empty()) return;
  goBackBtn->object().set_active(true);
  show_questions();
  // show_questions leaves the title picture alone, and on this way in show_lessons has not set it.
  setGraphTitleImageTo(selected->name);
}

// Adds to totals_ without clearing it, so it may run just once. Progress is averaged over the
// whole module count, not over the listed elements: 50 and 100 in a set of 5 modules give 10 + 20
// = 30.
void graph::add_up_totals() {
  const auto modules = static_cast<float>(getTotalModulesCount());
  for (const moduleElement& scores : elements) {
    totals_.moduleDuration += scores.moduleDuration;
    if (modules > 0) totals_.moduleProgress += scores.moduleProgress / modules;
    add_counts(totals_, scores);
    log::debug("{}   {}", totals_.moduleProgress, modules);
  }
}

// The colour and the elements must be in place before lay_out_row, since make_slot reads
// bar_color_ and fill_slot reads currentElements. The copy keeps just the `element` part of each
// item; durations and progress are read from the tree.
template <class Element>
void graph::show_view(View view, const std::vector<Element>& level) {
  currentView = view;
  setGraphColorBasedOnView(view);
  currentElements.assign(level.begin(), level.end());
  lay_out_row(static_cast<int>(level.size()), kLabelY);
}

// Needs a current module with at least one lesson. The first lesson becomes the selected one, so
// the enter button has a lesson to open before a bar is clicked.
void graph::show_lessons() {
  show_view(View::lessonsView, currentModuleElement->lessonsElements);
  setGraphTitleImageTo(currentModuleElement->name);
  setUiLessonExtraInfo(currentModuleElement->lessonsElements.front());
}

// Needs a current lesson with at least one question; the callers check this.
void graph::show_questions() {
  show_view(View::questionsView, currentLessonElement->questionsElements);
  lessonTitleName->set_text(text::upper(currentLessonElement->name));
  setUiQuestionExtraInfo(currentLessonElement->questionsElements.front());
}

Object& graph::make_slot(float x) {
  // The bar has no name or height until fill_slot gives it both. A slot 75 wide gets a bar of 67,
  // as 67.5 is cut to whole units.
  Object& bar = add_mark("", {x, 0}, {std::trunc(kBarShareOfSlot * info.elementWidth), 0});
  // With the pivot at the middle of the base, the bar is centred on x and grows upwards when its
  // height changes.
  bar.rect().set_pivot({0.5f, 0});
  Image& image = *bar.get<Image>();
  image.sprite = bar_sprite;
  image.border_scale = 0.5f;
  image.color = bar_color_;
  bar.get<Button>()->clicked.add(*this, [this, clicked = Ref(bar)] { onBarClick(*clicked); });

  // A low bar could hardly be touched, and one of score 0 not at all.
  Object& column = Object::create("Column", bar);
  // Anchored to the bar's bottom edge, the column keeps its height whatever the score. It reaches
  // from 50 below the base, across the label, up to the height of a full score.
  column.rect().set_anchors({0, 0}, {1, 0});
  column.rect().set_offsets({0, 2 * kLabelY}, {0, height_of(graphInfo::kMaxScore)});
  column.add<Image>().color = kClear;
  return bar;
}

std::string graph::fill_slot(Object& bar, int element_index) {
  const element& shown = currentElements.at(element_index);
  // onBarClick looks the element up by this name, so it must be renewed whenever paging puts
  // another element in the slot.
  bar.set_name(shown.name);
  bar.rect().set_size({bar.rect().size().x, height_of(shown.score)});
  bar.get<Image>()->material = shown.name == focused_ ? focus_material : nullptr;
  return GetModuleFullName(shown.name);
}

void graph::onBarClick(Object& bar) {
  if (currentView == View::modulesView) {
    if (const auto* found = linked(elements, GetModuleShortName(bar.name()))) setUiModuleExtraInfo(*found);
  } else if (currentView == View::lessonsView) {
    if (const auto* found = linked(currentModuleElement->lessonsElements, bar.name()))
      setUiLessonExtraInfo(*found);
  } else if (const auto* found = linked(currentLessonElement->questionsElements, bar.name())) {
    setUiQuestionExtraInfo(*found);
  }
}

void graph::onClickGraphEnterBtn() {
  goBackBtn->object().set_active(true);
  if (currentView == View::modulesView) {
    log::info("switch to modules view");
    // After a return to the module view no module is current, so nothing opens until a bar has
    // been picked.
    if (currentModuleElement && !currentModuleElement->lessonsElements.empty()) show_lessons();
  } else if (currentView == View::lessonsView) {
    log::info("switch to questions view");
    if (!currentLessonElement->questionsElements.empty()) show_questions();
  }
}

void graph::OnClickGoBackBtn() {
  if (currentView == View::questionsView) {
    // Selects the first lesson again, not the one whose questions were open.
    show_lessons();
  } else if (currentView == View::lessonsView) {
    goBackBtn->object().set_active(false);
    show_view(View::modulesView, elements);
    setUiTotalExtraInfo();
    // The panel now shows the totals, so the enter button must not open the module that was left.
    currentModuleElement = nullptr;
  }
}

// Switches the panel parts to `level` and moves the mark. Lesson parts stay visible among the
// questions, which belong to a lesson.
void graph::focus_on(std::string name, View level) {
  show(uiRelatedToLessonsAndModules, level != View::questionsView);
  show(uiRelatedToQuestions, level == View::questionsView);
  show(uiRelatedToLessons, level != View::modulesView);
  focused_ = std::move(name);
  // Pages to where the row already is: this refills the slots, and fill_slot then gives the
  // material to the newly focused bar and takes it from the old one.
  page_to(shiftamount);
}

void graph::setUiTotalExtraInfo() {
  focus_on("", View::modulesView);
  graphUi->show_figures(totals_, totals_.moduleDuration, totals_.moduleProgress);
  setGraphTitleImageTo(graphGlobalInfoTitleSprite);
}

void graph::setUiModuleExtraInfo(const moduleElement& scores) {
  // Keeps the address, so `scores` must be an item of `elements`.
  currentModuleElement = &scores;
  focus_on(scores.name, View::modulesView);
  graphUi->show_figures(scores, scores.moduleDuration, scores.moduleProgress);
  setGraphTitleImageTo(scores.name);
}

void graph::setUiLessonExtraInfo(const lessonElement& scores) {
  currentLessonElement = &scores;
  focus_on(scores.name, View::lessonsView);
  graphUi->show_figures(scores, scores.lessonDuration, scores.lessonProgress);
  lessonTitleName->set_text(text::upper(scores.name));
}

void graph::setUiQuestionExtraInfo(const questionElement& scores) {
  focus_on(scores.name, View::questionsView);
  // Duration and progress are not written here and keep what the last module, lesson or total put
  // there.
  graphUi->show_counts(scores);
  graphQuestionTypeTextUi->set_text(": " + scores.name + "-" + scores.questionType);
}

void graph::setGraphColorBasedOnView(View view) {
  bar_color_ = view == View::modulesView   ? modulesBarColor
               : view == View::lessonsView ? lessonsBarColor
                                           : questionsColor;
}

// A module without a logo yields a null picture, which hides the title image.
void graph::setGraphTitleImageTo(std::string_view module_id) {
  const modulesLogos* logo = find_named(moduleLogosList, &modulesLogos::moduleName, module_id);
  setGraphTitleImageTo(logo ? logo->moduleSprite : nullptr);
}

Object& graph::createdotElement(Vec2 position) {
  Object& dot = add_mark("DotElement", position, {20, 20});
  dot.get<Image>()->sprite = circleSprite;
  return dot;
}

// Measured from the next lower whole number: 2.25 gives 0.25, but -1.25 gives 0.75.
float graph::getdigitsAfterPoint(float number) { return number - std::floor(number); }

}  // namespace rilobix
