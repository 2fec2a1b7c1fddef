/*
 * Serves canned cameras, pickers, crops and movies, all steered by the public fields. A camera
 * hands out one still, and a movie takes nothing. The dialogs never answer inside the call: they
 * post the answer to the main thread with the values the fields had when asked.
 */
#include "support/scripted_media.h"

#include <algorithm>
#include <utility>

#include "engine/scene/world.h"

namespace rilobix {
namespace {

struct StillFeed final : CameraFeed {
  // The exchange empties the field, so the still is handed out once.
  std::optional<Bitmap> take_new_picture() override { return std::exchange(picture, std::nullopt); }

  std::optional<Bitmap> picture;
  // The feed alone owns the name; ScriptedMedia keeps a weak pointer, so running_camera() turns
  // empty once the feed is destroyed.
  std::shared_ptr<const std::string> name;
};

struct NoMovie final : MovieWriter {
  bool wants_picture(double) const override { return false; }
  void add_picture(Bitmap, double) override {}
  void add_sound(std::vector<float>) override {}
  void finish(std::string, double) override {}
};

void answer_at_next_frame(auto on_answer, auto answer) {
  // Copies are captured because the caller's locals are gone when this runs.
  world().main_thread().post([=] { on_answer(answer); });
}

}  // namespace

std::string ScriptedMedia::running_camera() const {
  const auto name = running_camera_.lock();
  return name ? *name : "";
}

std::unique_ptr<CameraFeed> ScriptedMedia::open_camera(const std::string& name, Vec2) {
  auto feed = std::make_unique<StillFeed>();
  feed->picture = camera_picture;
  feed->rotation_degrees = camera_rotation;
  running_camera_ = feed->name = std::make_shared<const std::string>(name);
  return feed;
}

std::unique_ptr<MovieWriter> ScriptedMedia::open_movie(const Path&, const MovieFormat&) {
  return std::make_unique<NoMovie>();
}

void ScriptedMedia::pick_picture(std::function<void(Path)> on_answer) {
  answer_at_next_frame(on_answer, chosen_file);
}

void ScriptedMedia::browse_files(FileRequest, std::function<void(std::vector<Path>)> on_answer) {
  // An empty choice gives an empty list, not one empty path.
  answer_at_next_frame(on_answer, std::vector<Path>(chosen_file.empty() ? 0 : 1, chosen_file));
}

void ScriptedMedia::crop(std::shared_ptr<Texture> picture, const CropSettings&, CropAnswer on_answer) {
  // A 64 by 48 picture gives a 48 by 48 square.
  const int side = std::min(picture->width(), picture->height());
  const auto square = std::make_shared<Texture>(picture->bitmap().cropped(0, 0, side, side));
  answer_at_next_frame(on_answer, accepts_crop ? square : nullptr);
}

}  // namespace rilobix
