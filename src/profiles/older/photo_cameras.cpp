#include "profiles/older/photo_cameras.h"

#include <utility>

#include "core/helpers/delays.h"
#include "core/helpers/find_object.h"
#include "core/learner/player.h"
#include "core/save/save_system.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "engine/device/device.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/raw_image.h"
#include "profiles/photo/photo_files.h"
#include "progress/recorders/recording.h"

namespace rilobix {
namespace {

bool write_photo(const Player& learner, const std::filesystem::path& file, const Bitmap& photo) {
  if (!may_become_photo(learner, file)) return false;
  files::write(file, encode_png(photo));
  return true;
}

}  // namespace

void MultiPlatformCamera::describe(Type<MultiPlatformCamera>& type) {
  type.base<CameraPanel>()
      .field("username", &MultiPlatformCamera::username)
      .field("mediaImporter", &MultiPlatformCamera::mediaImporter);
}

void MultiPlatformCamera::Init() {
  // The warning's own letters are no name.
  if (blinking_) return;
  if (!username->text().empty()) return CameraPanel::Init();
  blinking_ = start_task(blink_name_field());
}

Task MultiPlatformCamera::blink_name_field() {
  co_await Extensions::Delay(0.1);
  for (std::size_t step = 1; step <= 4; ++step) {
    username->set_text(std::string(3 * step, 'X'));
    username->target_graphic()->color = step % 2 == 1 ? kRed : kWhite;
    co_await Extensions::Delay(0.2);
  }
  username->set_text("");
}

void MultiPlatformCamera::use_photo(Bitmap photo) {
  const Player& learner = *Player::self();
  const std::filesystem::path file = SaveSystem::photo_file(learner.playerName);
  if (write_photo(learner, file, photo)) mediaImporter->adopt(file, load_photo(file));
}

void WebCam::describe(Type<WebCam>& type) {
  type.field("currentCamIndex", &WebCam::currentCamIndex)
      .field("display", &WebCam::display)
      .field("popup", &WebCam::popup)
      .field("photoProfil", &WebCam::photoProfil)
      .field("user", &WebCam::user)
      .operation("StartStopCam_Clicked", &WebCam::StartStopCam_Clicked)
      .operation("SwapCam_Clicked", &WebCam::SwapCam_Clicked)
      .operation("Play", &WebCam::Play)
      .operation("FreezeCam", &WebCam::FreezeCam)
      .operation("StopWebCam", &WebCam::StopWebCam)
      .operation("TakePhoto2", &WebCam::TakePhoto2)
      .operation("TakePhotoTemp", &WebCam::TakePhotoTemp)
      .operation("SauverPhoto", &WebCam::SauverPhoto)
      .operation("activer_desactiver_popup_photo", &WebCam::activer_desactiver_popup_photo);
}

void WebCam::open_camera() {
  const Vec2 default_size(640, 480);
  const std::vector<CameraInfo> cameras = device().media().cameras();
  if (!cameras.empty()) tex.emplace(cameras[currentCamIndex % cameras.size()].name, default_size);
}

// A frozen camera is not running, so this starts it afresh.
void WebCam::StartStopCam_Clicked() {
  if (playing_) return StopWebCam();
  open_camera();
  Play();
}

void WebCam::SwapCam_Clicked() {
  const int count = static_cast<int>(device().media().cameras().size());
  if (count == 0) return;
  currentCamIndex = (currentCamIndex + 1) % count;
  if (!playing_) return;
  StopWebCam();
  StartStopCam_Clicked();
}

void WebCam::Play() { playing_ = tex.has_value(); }

void WebCam::FreezeCam() {
  if (!tex) open_camera();
  log::info("isPlaying : {}", playing_ ? "True" : "False");
  log::info("tex : {}", tex ? fmt::format("camera {}", currentCamIndex) : "none");
  if (std::exchange(playing_, false)) log::info("pause");
}

void WebCam::StopWebCam() {
  tex.reset();
  playing_ = false;
  if (display) display->texture = nullptr;
}

void WebCam::on_frame() {
  if (!playing_) return;
  tex->refresh();
  display->texture = tex->texture();
}

Routine WebCam::TakePhoto2() { return write_picture(SaveSystem::photo_file(learner_in(user).playerName)); }

Routine WebCam::TakePhotoTemp() { return write_picture(folders().data() / "temp.png"); }

Routine WebCam::write_picture(std::filesystem::path file) {
  co_await end_of_frame();
  if (!tex || !tex->texture()) co_return log::warning("the camera has no picture to take");
  write_photo(learner_in(user), file, tex->texture()->bitmap());
}

void WebCam::SauverPhoto() {
  const std::filesystem::path file = SaveSystem::photo_file(learner_in(user).playerName);
  auto photo = FileBrowserTest::LoadSprite(file);
  if (!photo) return log::info("photo screenShoot null");
  if (!may_become_photo(*user, file)) return;
  photoProfil->set_local_scale({1.9f, 1.9f, 1.5f});
  SetRight(photoProfil->rect(), 30);
  SetTop(photoProfil->rect(), -10);
  photoProfil->get<Image>()->sprite = std::move(photo);
  user->photo_de_Profil = file.string();
}

void WebCam::SetRight(RectTransform& rect, float right) {
  rect.set_offset_max({-right, rect.offset_max().y});
}

void WebCam::SetTop(RectTransform& rect, float top) { FindObj::SetTop(rect, top); }

}  // namespace rilobix
