/*
 * Plays a text recording onto a mesh, one line per frame. StartPlaying opens the file and turns
 * its first line into the list of shapes; on_frame then takes the next line, picks the cells of
 * one face and eases each shape towards the cell at its own position. So the order of the names in
 * the first line decides which value drives which shape.
 */
#include "lesson_scene/performance/face_text.h"

#include <algorithm>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/world/mesh_renderer.h"
#include "engine/scene/type.h"

namespace rilobix {
namespace {

constexpr float kSmoothFactor = 10;

// Skips that many "|" and splits what follows at the commas: of "a|b,c", 1 gives b and c, and 2
// gives an empty list.
std::vector<std::string> cells_after(std::size_t bars, std::string_view line) {
  const std::vector<std::string> parts = text::split(line, "|");
  return bars < parts.size() ? text::split(parts[bars], ",") : std::vector<std::string>();
}

}  // namespace

void BlendShapeFaceText::describe(Type<BlendShapeFaceText>& type) {
  type.field("skinnedMeshRenderer", &BlendShapeFaceText::skinnedMeshRenderer)
      .field("playerIndex", &BlendShapeFaceText::playerIndex)
      .operation("StartPlaying", &BlendShapeFaceText::StartPlaying);
}

void BlendShapeFaceText::on_start() {
  if (!skinnedMeshRenderer) skinnedMeshRenderer = object().get<SkinnedMeshRenderer>();
  StartPlaying();
}

bool BlendShapeFaceText::StartPlaying() {
  // With the shared name "Rec_neutre" this opens "Resources/face4_Rec_neutre.txt".
  reader_ = RecordingReader("face4_" + shared_recording_name());
  if (!reader_.found()) {
    log::error("No file to play.");
    return false;
  }
  log::info("Playing started.");
  shapes_.clear();
  for (std::string& shape : cells_after(1, reader_.next_line().value_or("")))
    shapes_.push_back({std::move(shape)});
  return true;
}

void BlendShapeFaceText::on_frame() {
  if (!skinnedMeshRenderer) return;
  const std::string line = reader_.next_line().value_or("");
  // An empty line ends the playback even when more lines follow: the empty reader hands out
  // nothing from then on, and the weights stay as last set.
  if (line.empty()) reader_ = {};
  // An index below 1 counts as 1, since 0 would pick the text before the first "|".
  const std::vector<std::string> cells = cells_after(std::max(playerIndex, 1), line);
  for (std::size_t i = 0; i < std::min(cells.size(), shapes_.size()); ++i) {
    Shape& shape = shapes_[i];
    const int index = skinnedMeshRenderer->blend_shape_index(shape.name);
    const float value = text::parse_float(cells[i]).value_or(0);
    log::info("{} : {} {} - {}", name(), shape.name, index, value);
    if (index == SkinnedMeshRenderer::kNoShape) log::error("Blend shape '{}' not found!", shape.name);
    // The sign is dropped and the value scaled by 100, so -0.5 aims at 50. With a delta of 0.02
    // the weight covers a fifth of the way, from 0 to 10. The cap at 1 keeps a long frame from
    // overshooting the target.
    shape.weight =
        std::lerp(shape.weight, std::abs(value) * 100, std::min(kSmoothFactor * app_clock().delta(), 1.0f));
    skinnedMeshRenderer->set_blend_shape_weight(index, shape.weight);
  }
}

}  // namespace rilobix
