#pragma once

#include <string>
#include <vector>

#include "core/lesson/scorable.h"
#include "timeline_lessons/boards/tile.h"
#include "timeline_lessons/boards/zone.h"

namespace rilobix {

class ContactCollider;

// A falling tile. The learner steers it with the slider on it, whose value is the place of a zone.
class DragHandlerV2 : public SpeakingTile, public Scorable {
 public:
  static void describe(Type<DragHandlerV2>& type);

  // Shows the tile where its fall begins.
  void Begin();
  void End() { object().set_active(false); }

  Vec3 initPos;  // local; zero stands for where the scene has put it

 private:
  bool knows_start_ = false;
};

// The zone of one category. Its verdicts are counted, but are no answers in the progress tree.
class DropHandlerV2 : public TileZone {
 public:
  static void describe(Type<DropHandlerV2>& type);

  void Begin();
  // Right when the object's text is that of one of `goodAnswers`.
  void OnDrop(Ref<Object> obj);
  // What it says when it is tapped, in the current language.
  void set_word(const Clip& word);

  void on_create() override { Begin(); }

  std::vector<Ref<Object>> goodAnswers;

 private:
  std::vector<std::string> goodText;
};

// Lets the tiles fall one after the other. It sits on the trigger area that catches them.
class TetrisHandler : public Component, public Scorable {
 public:
  template <class T>
  struct Pair {
    T category, tile;

    static void describe(Type<Pair>& type);
  };

  static void describe(Type<TetrisHandler>& type);

  // From the first tile.
  void Begin();
  // Makes a tile of each of `answersText` and a zone of each category, by copying the first or removing the
  // last. Placing the zones is left to a layout.
  void Populate();

  void on_create() override;
  void on_start() override { Begin(); }

  // These three are for Populate.
  std::string lessonPart = "Lx-QCMx";
  std::vector<Pair<std::string>> answersText;
  std::vector<Pair<Clip>> answersAudio;

  Ref<Object> dropZones;   // by default this object
  Ref<Object> draggables;  // by default the sibling of that name
  float gravity = 25;      // pixels a second squared

 private:
  void find_parts();
  void catch_tile(Object& tile);
};

}  // namespace rilobix
