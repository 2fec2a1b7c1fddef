#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/records/score_records.h"
#include "engine/scene/component.h"
#include "progress/statistics/graph_layout.h"

namespace rilobix {

class Button;
class Image;
class Label;
class Texture;

// The parts of a statistics panel, found by their tags below this object when it is created. It comes before
// the graph that uses it.
class graphUiLinker : public Component {
 public:
  // Bottom left, top left, top right, bottom right; all zero without a rectangle.
  static std::array<Vec3, 4> getcorners_WorldSpace(const Ref<Object>& rectangle);
  std::array<Vec3, 4> graphInnerEreaCorners_worldSpace() const { return getcorners_WorldSpace(backGround); }

  // Inactive ones too.
  Ref<Object> tagged(std::string_view tag) const;

  // The information panel.
  void show_counts(const element& figures) const;
  void show_figures(const element& figures, float seconds, float progress) const;
  void show_title(std::shared_ptr<Texture> picture) const;

  Ref<Image> TitleImage;
  Ref<Object> container, backGround, labelsANDSeparators, linesConnectingDotsContainer;
  Ref<Object> xLabelTemplate, yLabelTemplate, xSeparatorTemplate, ySeparatorTemplate;
  Ref<Button> moreDivisionsButton, lessDivisionsButton, nextElementBtn, previousElementBtn;
  Ref<Label> graphNbreWrongAnswers, graphNbreCorrectAnswers, graphDuration, graphProgressText;
  Ref<Image> graphProgress;
  Ref<Object> graphScoreBubble;
  Ref<Label> graphScoreBubbleText;

 private:
  void on_create() override;
};

// What the bar graph and the session history have in common: the axes, and a row of slots that pages through
// the elements. The slots stay where they are; paging changes what they show.
class PagedGraph : public Component {
 public:
  void onClickMoreDivisionsButton() { updateYaxis(+1); }
  void onClickLessDivisionsButton() { updateYaxis(-1); }
  void onClickNextElementBtn() { page_to(shiftamount + 1); }
  void onClickPreviousElementBtn() { page_to(shiftamount - 1); }

  // Adds the labels and separators to those that are there.
  void updateYlabels();
  void cleanYaxis(bool separators, bool labels);
  void resetShiftAmount() { shiftamount = 0; }

  Ref<graphUiLinker> graphUi;  // by default the one on this object
  float minElementWidth = 60;
  float maxElementWidth = 150;
  float X_endOffset = 0;
  Vec2 startOffset;

  graphInfo info;
  // The index of the element in the first slot.
  int shiftamount = 0;
  std::vector<Ref<Object>> XelementsObjs;

  static void describe(Type<PagedGraph>& type);

 protected:
  // Binds the buttons and, unless told otherwise, draws the Y axis.
  void set_up(bool with_axis = true);
  // Replaces the row with slots for `count` elements, whose labels lie at `label_y`.
  void lay_out_row(int count, float label_y);
  void page_to(int first);
  float height_of(float score) const;
  // A new object in the container, with an image and a button, hung from the bottom-left corner.
  Object& add_mark(std::string name, Vec2 position, Vec2 size) const;

  virtual Object& make_slot(float x) = 0;
  // Gives the text of the slot's label.
  virtual std::string fill_slot(Object& slot, int element_index) = 0;
  virtual void on_paged() {}

 private:
  void updateYaxis(int step);
  Object& place_copy(const Ref<Object>& original, Vec2 position) const;

  int element_count_ = 0;
  std::vector<Ref<Object>> Xseparators, Xlabels, Yseparators, Ylabels;
};

}  // namespace rilobix
