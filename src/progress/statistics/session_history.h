#pragma once

#include "progress/scores/session_scores.h"
#include "progress/statistics/graph_panel.h"

namespace rilobix {

class AnimatorController;
class graphElementsConnector;

// The learner's play sessions as a row of dots, oldest first, opened on the newest.
class graphHistory : public PagedGraph, public SessionScores {
 public:
  void onDotClick(Object& dot);
  // The session that follows the dots on screen, if there is one.
  std::optional<sessionElement> getElementToDisplay_InNext_RequestForTheNextElemet_Copy(int displayed) const;
  using PagedGraph::height_of;

  Ref<graphElementsConnector> graphElementsConnectorInstance;
  std::shared_ptr<Texture> graphTitleSprite, circleSprite;
  float circleDiameter = 24;
  Color graphElementsColor, lastSessionColor;
  Vec2 lastSessionSizeDelta{32};
  std::shared_ptr<const AnimatorController> cicleRunTimeAnimatorController;
  // From a dot to the bubble's middle, in the graph's own units so that it suits every window.
  Vec2 offset_graphScoreBubble;
  Vec2 graphScoreBubbleOriginalPosition;

  static void describe(Type<graphHistory>& type);

 private:
  void on_start() override;
  Object& make_slot(float x) override;
  std::string fill_slot(Object& dot, int element_index) override;
  void on_paged() override;

  void show_session(const sessionElement& session) const;
  void setGraphScoreBubblePosition(const Object& dot) const;

  std::vector<sessionElement> elements;
};

// Joins the dots of a session history with straight segments.
class graphElementsConnector : public Component {
 public:
  void connect();
  void deleteLines();
  void updateConnection();

  Ref<graphHistory> graphH;
  float lineThikness = 4;
  Color lineColor;

  static void describe(Type<graphElementsConnector>& type);

 private:
  void createLine(Vec2 from, Vec2 to);

  std::vector<Ref<Object>> lines;
};

}  // namespace rilobix
