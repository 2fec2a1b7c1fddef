/*
 * Passes requests for cameras and movies on to ffmpeg, and answers requests for files and crops
 * with dialogs made from prefabs. Each dialog request goes through reopen, which gives a fresh
 * dialog, and then through that dialog's begin, which takes the callback.
 */
#include "desktop/media/desktop_media.h"

#include "desktop/media/cropper.h"
#include "desktop/media/ffmpeg_camera.h"
#include "desktop/media/ffmpeg_movie.h"
#include "desktop/media/file_dialog.h"
#include "engine/base/error.h"
#include "engine/scene/prefab.h"

namespace rilobix {
namespace {

template <class Dialog>
Dialog& reopen(Ref<Dialog>& dialog, const char* prefab_id) {
  // A dialog that is still open is cancelled rather than just replaced, so that the earlier
  // request ends with its empty answer.
  if (dialog) dialog->cancel();
  const auto prefab = assets().load<Prefab>(prefab_id);
  if (!prefab) throw Error("the dialog {} cannot be opened", prefab_id);
  dialog = prefab->instantiate().get<Dialog>();
  return *dialog;
}

}  // namespace

std::vector<CameraInfo> DesktopMedia::cameras() { return find_cameras(); }

std::unique_ptr<CameraFeed> DesktopMedia::open_camera(const std::string& name, Vec2 size) {
  return open_ffmpeg_camera(name, size);
}

std::unique_ptr<MovieWriter> DesktopMedia::open_movie(const Path& folder, const MovieFormat& format) {
  return open_ffmpeg_movie(folder, format);
}

void DesktopMedia::pick_picture(std::function<void(Path)> on_answer) {
  reopen(file_dialog_, "prefabs/device/picture_picker")
      .begin({.filters = {picture_files()}},
             [on_answer = std::move(on_answer)](const std::vector<Path>& files) {
               // A cancelled dialog gives no files, which the caller sees as an empty path.
               on_answer(files.empty() ? Path() : files.front());
             });
}

void DesktopMedia::browse_files(FileRequest request, std::function<void(std::vector<Path>)> on_answer) {
  reopen(file_dialog_, "prefabs/device/file_browser").begin(std::move(request), std::move(on_answer));
}

void DesktopMedia::crop(std::shared_ptr<Texture> picture, const CropSettings& settings,
                        CropAnswer on_answer) {
  reopen(cropper_, "prefabs/device/cropper").begin(std::move(picture), settings, std::move(on_answer));
}

}  // namespace rilobix
