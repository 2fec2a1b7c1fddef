#pragma once

#include <vector>

#include "activities/activity.h"
#include "core/lesson/scorable.h"

namespace rilobix {

class Drag;
class Drop;

// An exercise whose tiles are dragged onto zones. Its counters count zones, not validations.
class TileBoard : public Activity, public Scorable {
 public:
  static void describe(Type<TileBoard>& type);

  void ResetActivity() override;
  void Init() override;
  void Validate() override;
  void Populate() override;
  void ToggleOptionsSubs(bool active) override;

  std::vector<Option> answers;  // the drops since the last reset
  // The first child of each is its template.
  Ref<Object> dropzonesContainer;
  Ref<Object> draggablesContainer;
  bool autoValidate = false;  // once there are as many answers as tiles

 protected:
  std::vector<Ref<Drop>> zones() const;

 private:
  // The options as listed, less the missing ones.
  virtual std::vector<Option> options_on_board() const;
  virtual bool has_zone(const ActivityOption& option) const = 0;
  // `number` counts from 1.
  virtual void dress_zone(Object& zone, const ActivityOption& option, int number) const = 0;
  virtual std::string tile_name(const ActivityOption& option) const = 0;
  virtual void note_answer(const Option& option) { answers.push_back(option); }

  std::vector<Ref<Drag>> tiles() const;
  void add_zone(const Option& option, int index);
  void add_tile(const Option& option, int index);
  void on_tile_dropped(const Drag& tile);
};

// Matching: each zone shows the picture of an option, and wants the tile that says it. Only the first option
// of each text is on the board, and one without a text is not.
class DragDrop : public TileBoard {
 public:
  static void describe(Type<DragDrop>& type);

 private:
  std::vector<Option> options_on_board() const override;
  bool has_zone(const ActivityOption& option) const override { return option.image != nullptr; }
  void dress_zone(Object& zone, const ActivityOption& option, int number) const override;
  std::string tile_name(const ActivityOption& option) const override;
};

// Putting in order: the numbered zones want the options as they are listed. One of negative `order` is a
// decoy.
class Rearrange : public TileBoard {
 public:
  static void describe(Type<Rearrange>& type);

  void Init() override;
  void OnClickPlayRearrangedAudios();

 private:
  bool has_zone(const ActivityOption& option) const override { return option.order >= 0; }
  void dress_zone(Object& zone, const ActivityOption& option, int number) const override;
  std::string tile_name(const ActivityOption& option) const override;
  void note_answer(const Option& option) override;

  Running reading_;
};

}  // namespace rilobix
