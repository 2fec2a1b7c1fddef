#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/languages/language_asset.h"
#include "engine/ui/events/listeners.h"
#include "timeline_lessons/kit/exercise.h"

namespace rilobix {

// What a zone says to the learners of one language.
struct AudioByLanguageDragDrop {
  Language language;
  Clip clip;  // when the zone is tapped
  Clip goodSound, badSound;
  Clips feedbackAudio;  // one follows badSound; without any, a wrong tile is met with silence

  static void describe(Type<AudioByLanguageDragDrop>& type);
};

// A place where tiles are judged. Its own image lights up under a dragged tile.
class TileZone : public TimelineExercise, public HoverListener, public ClickListener {
 public:
  static void describe(Type<TileZone>& type);

  void on_pointer_enter(PointerEvent& event) override;
  void on_pointer_exit(PointerEvent& event) override;
  void on_click(PointerEvent&) override;

  std::vector<AudioByLanguageDragDrop> dubsByLanguage;
  // The clips of a zone that has no set.
  Clip clip, goodSound, badSound;
  Clips feedbackAudio;
  int totalRep = 0;        // how many more right tiles it takes
  Ref<Object> imgExample;  // by default found by name

 protected:
  AudioByLanguageDragDrop clips() const;
  void show_example();
  // Says it, counts it, and puts the light out.
  void give_verdict(bool right);

 private:
  void light_up(bool lit) const;
};

// A zone on which tiles are dropped. Those under one object with "DragDrop" in its name make one question.
class DropZone : public TileZone, public DropListener {
 public:
  static void describe(Type<DropZone>& type);

  // Opens the zone for a new attempt, and brings its tiles back.
  void Begin();
  void ResetData() override { Begin(); }

  void on_create() override;
  void on_enable() override { Begin(); }
  void on_drop(PointerEvent& event) override;

  Ref<Object> goodAnswer;   // the tile that belongs here
  Ref<Object> filled_mark;  // shown once the zone takes no more
  Clip goodfeedbackAudio;   // once every tile is placed
  // The seconds that a fast and a slow solution take.
  float seuilMin = 37;
  float seuilMax = 45;

 protected:
  void take(Object& tile);

  std::string goodText;  // the zone's name when nothing else gives one

 private:
  virtual std::string expected_text() const = 0;
  virtual bool can_judge(const Object& tile) const = 0;
  virtual bool is_right(Object& tile) const = 0;
  virtual void accept(Object& tile) = 0;
  virtual void clear() {}
  // Also when the zone was closed.
  virtual void after_drop(const Object& /*tile*/) {}

  void judge(Object& tile);
  void seek_advice();

  int capacity_ = 0;
  std::vector<Ref<Object>> taken_;
};

}  // namespace rilobix
