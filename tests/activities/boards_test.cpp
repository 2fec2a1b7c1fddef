/*
 * Fills the matching and the ordering board from lists of options and checks which zones and tiles
 * come out. Both boards start from the same small scene with one zone and one tile to copy, and
 * the lists hold repeated, empty or null entries that must not produce extra copies.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "activities/boards/drag_and_drop.h"
#include "activities/boards/tiles.h"
#include "engine/render/texture.h"
#include "support/scene_fixture.h"
#include "support/sounds.h"

namespace rilobix {
namespace {

using testing::ElementsAreArray;
using testing::UnorderedElementsAreArray;

using Boards = SceneTest;

// A board of one zone and one tile to copy; the zone shows its option through a child of `part` and its
// component.
std::string board(std::string_view kind, std::string_view part, std::string_view component) {
  // Doubled braces come out as single ones, while each plain {} takes an argument in turn. With
  // "DragDrop", "Image" and "RawImage" the board gets a DragDrop component, and its zone a child
  // "Image" that carries a RawImage.
  return fmt::format(R"(
objects:
  - name: Board
    {}: {{dropzonesContainer: $zones, draggablesContainer: $tiles}}
    children:
      - {{name: Zones, id: zones, children: [{{name: Zone, Drop: , children: [{{name: {}, {}: }}]}}]}}
      - {{name: Tiles, id: tiles, children: [{{name: Tile, Drag: }}]}})",
                     kind, part, component);
}

// Counts direct children only, in the order in which the container holds them.
std::vector<std::string> names_of_children(const Object& container) {
  std::vector<std::string> names;
  for (int index = 0; index < container.child_count(); ++index)
    names.push_back(container.child(index).name());
  return names;
}

TEST_F(Boards, AMatchingBoardHasOneZoneAndTileForEachTextAndNoneWithout) {
  const auto picture = std::make_shared<Texture>(Bitmap(4, 4, Pixel{0, 0, 255, 255}));
  const auto option = [&](std::string text, bool with_image, std::string clip) {
    return std::make_shared<ActivityOption>(ActivityOption{.text = std::move(text),
                                                           .clip = silent_clip(std::move(clip), 1),
                                                           .image = with_image ? picture : nullptr});
  };
  // In the first case the second "pomme" adds nothing, so the zone keeps the clip "pomme1", and
  // the empty text is left out. "chat" has no picture: it gets a tile but no zone. The second case
  // begins with a null option, which must be passed over.
  const struct {
    std::vector<Option> options;
    std::vector<std::string> zones, tiles;  // the clips of the zones' options, and the tiles' names
  } cases[] = {
      {{option("pomme", true, "pomme1"), option("pomme", true, "pomme2"), option("", true, "silence"),
        option("chat", false, "chat")},
       {"pomme1"},
       {"pomme1", "chat"}},
      {{nullptr, option("chien", true, "chien")}, {"chien"}, {"chien"}},
  };
  for (const auto& [options, zones, tiles] : cases) {
    // Loaded anew for each case, so that no copies from the case before are counted.
    load(board("DragDrop", "Image", "RawImage"));
    auto& board = component<DragDrop>("Board");
    board.options = options;
    board.Populate();
    std::vector<std::string> zone_clips;
    // Inactive zones are included, so a template that was merely hidden would show up as one too
    // many.
    for (const auto& zone : object("Zones").all_in_children<Drop>(Inactive::include))
      zone_clips.push_back(zone->data->clip->name);
    EXPECT_THAT(zone_clips, ElementsAreArray(zones));
    // The tiles are shuffled.
    EXPECT_THAT(names_of_children(object("Tiles")), UnorderedElementsAreArray(tiles));
  }
}

TEST_F(Boards, AnOrderBoardPassesOverAMissingOption) {
  load(board("Rearrange", "Number", "Label"));
  auto& board = component<Rearrange>("Board");
  // The null comes first, so the board meets it before any usable option. Two options remain,
  // hence two zones and two tiles.
  board.options = {nullptr, std::make_shared<ActivityOption>(ActivityOption{.text = "un", .order = 0}),
                   std::make_shared<ActivityOption>(ActivityOption{.text = "deux", .order = 1})};
  board.Populate();
  EXPECT_EQ(object("Zones").all_in_children<Drop>(Inactive::include).size(), 2u);
  EXPECT_THAT(names_of_children(object("Tiles")), UnorderedElementsAreArray({"un", "deux"}));
}

}  // namespace
}  // namespace rilobix
