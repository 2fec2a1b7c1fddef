/*
 * Takes profile photos through the gallery picker, the camera panel, the older photo page and its
 * file browser, and checks which file a profile ends up naming and what that file holds. Pictures
 * come from a temporary user folder or from scripted media, whose chosen file and camera are set
 * before the tap that uses them. A red and blue test picture makes cropping, turning and scaling
 * visible in single pixels. Work done by other threads is awaited in real time, the rest by
 * running frames.
 */
#include <thread>

#include "core/learner/player.h"
#include "core/save/save_system.h"
#include "engine/base/files.h"
#include "engine/base/settings.h"
#include "engine/device/android.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/raw_image.h"
#include "profiles/photo/camera_panel.h"
#include "profiles/photo/photo_files.h"
#include "support/course_journey.h"
#include "support/screen.h"
#include "support/scripted_device.h"

namespace rilobix {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr Pixel kRedPixel{220, 30, 30, 255}, kBluePixel{30, 30, 220, 255};

// Red on the left, blue on the right.
Bitmap halves(int width, int height) {
  // The whole picture is painted red first, then each row from width / 2 on is painted blue. At a
  // width of 1200, columns 0 to 599 stay red and 600 to 1199 turn blue.
  Bitmap picture(width, height, kRedPixel);
  for (int y = 0; y < height; ++y) std::ranges::fill(picture.row(y).subspan(width / 2), kBluePixel);
  return picture;
}

class Photos : public CourseJourney {
 protected:
  // For what another thread or program does in real time.
  void wait_really_for(const std::function<bool()>& condition) {
    // Up to 2000 tries of 10 ms allow at least 20 seconds. frames() runs in the loop because the
    // app must get a turn to take over what the other thread has finished.
    for (int tries = 0; tries < 2000 && !condition(); ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      frames();
    }
    ASSERT_TRUE(condition());
  }

  // Leaves the app on the learner's own page: the profile is stored before start() so that it has
  // a tile, the tile is selected, and Continue opens it.
  void open_page_of(const std::string& name) {
    store_learner(name);
    start();
    tap("Content/" + name);
    tap("Continue");
  }

  void tap_and_wait(std::string_view path) {
    tap(path);
    frames(5);
  }

  // The result refers to the bitmap inside the texture now shown, so compare it at once and do not
  // keep it across taps that may replace the photo.
  static const Bitmap& photo_on(std::string_view path) {
    return object(path).in_children<RawImage>()->texture->bitmap();
  }

  // This must be declared before picture, whose initialiser writes into the folder; members are
  // initialised in the order of declaration.
  TempFolder user_files;
  const fs::path picture = user_files.write("Pictures/Vacances/moi.png", encode_png(halves(1200, 600)));
};

TEST_F(Photos, APickedPictureIsCroppedAndOnTheTileAfterARestart) {
  // Twelve pictures, 10.JPG to 21.JPG, fill the first page, so moi.png is reached through Next
  // Page. Their upper-case ending must be accepted as well.
  for (int number = 10; number < 22; ++number)
    user_files.write(fmt::format("Pictures/Vacances/{}.JPG", number), encode_jpeg(halves(40, 60)));
  user_files.write("Pictures/Vacances/notes.txt", "no picture");
  override_setting("HOME", user_files.path());
  // With this setting empty, the picker opens the Pictures folder below HOME, where Vacances lies.
  override_setting("XDG_PICTURES_DIR", "");
  start();
  tap("Add");
  tap("Gallery");
  tap("Files/Vacances");
  // The small pictures are loaded in the background; a width of 40, that of the JPEG itself, tells
  // that the real picture has arrived.
  wait_really_for([] { return component<Image>("19.JPG/Picture").sprite->width() == 40; });
  screenshot("photo_picker");
  tap("Next Page");
  EXPECT_FALSE(is_shown("notes.txt"));
  tap_and_wait("moi.png");

  component<Slider>("Zoom").set_value(2);
  screenshot("photo_cropper");
  // Dragging the zoomed picture to the left brings its right part under the crop area, so the
  // stored photo must be blue throughout; a single red pixel fails the comparison after the
  // restart.
  drag_by("Crop Area", {-400, 0});
  tap("Accept Crop");
  screenshot("photo_on_the_page");
  choose_language("en-GB");
  fill_in("Name", "Zoé");
  tap("Register");
  wait_for_scene("M50_L1");

  restart();
  start();
  EXPECT_EQ(photo_on("Content/Zoé"), Bitmap(128, 128, kBluePixel));
  EXPECT_FALSE(fs::exists(SaveSystem::ImageFileDestination()));
}

TEST_F(Photos, ACameraPictureIsCroppedAndOnTheTileAfterARestart) {
  override_setting("RILOBIX_CAMERA", picture);
  open_page_of("Zoé");
  UserData changed_meanwhile = saved("Zoé");
  // The profile changes on disk while its page is open. Saving the photo must keep this 7, which a
  // save of the page's earlier copy would overwrite.
  changed_meanwhile.currentTimeline = 7;
  SaveSystem::SaveUserData(changed_meanwhile);
  tap("Camera");
  wait_really_for([] { return can_tap("Take Photo"); });
  EXPECT_FALSE(is_shown("Switch Camera"));
  screenshot("photo_camera");
  tap("Take Photo");
  tap("Accept Crop");
  tap("Back");
  // The tile holds a smaller copy of the photo, 512 wide, while the file keeps 600 by 600.
  EXPECT_EQ(photo_on("Content/Zoé").width(), 512);

  restart();
  start();
  // The crop is the middle square of the 1200 by 600 picture: columns 300 to 899, thus 300 red and
  // 300 blue ones, the same as halves(600, 600).
  EXPECT_EQ(load_bitmap(SaveSystem::photo_file("Zoé")), halves(600, 600));
  EXPECT_THAT(photo_on("Content/Zoé").at(0, 0), looks_like(kRedPixel));
  EXPECT_EQ(saved("Zoé").currentTimeline, 7);
}

TEST_F(Photos, ACameraThatFailsIsReportedAndCanBeLeft) {
  override_setting("RILOBIX_CAMERA", user_files.write("camera.mp4", "no video"));
  open_page_of("Zoé");
  tap("Camera");
  wait_really_for([&] { return logged.contains("gives no pictures"); });
  logged.take_errors();
  EXPECT_FALSE(can_tap("Take Photo"));
  tap("Close Camera");
}

TEST_F(Photos, ThePanelNeedsPermissionStartsAtTheFrontAndFallsBackToTheGallery) {
  ScriptedMedia& media = scripted_device().media();
  open_page_of("Zoé");
  scripted_device().refusals[android::kCameraPermission] = PermissionAnswer::denied;
  tap_and_wait("Camera");
  EXPECT_TRUE(logged.contains("permission refused!: android.permission.CAMERA"));
  EXPECT_FALSE(is_shown("Camera Panel"));

  scripted_device().refusals.clear();
  // The rows form one sequence: the panel opens at the front camera, two switches go to the back
  // and return, and closing leaves no camera running.
  for (const auto& [button, camera] : {std::pair{"Camera", "front"},
                                       {"Switch Camera", "back"},
                                       {"Switch Camera", "front"},
                                       {"Close Camera", ""}}) {
    tap_and_wait(button);
    EXPECT_EQ(media.running_camera(), camera);
  }

  // Without a camera, the same button must take its photo from the gallery, so a file is made
  // ready there first.
  media.connected_cameras.clear();
  media.chosen_file = picture;
  tap_and_wait("Camera");
  EXPECT_TRUE(logged.contains("device doesn't have any cameras"));
  EXPECT_EQ(saved("Zoé").photo_de_Profil, SaveSystem::photo_file("Zoé").string());
  tap("Close Camera");
}

TEST_F(Photos, WhateverGoesWrongTheOldPhotoStays) {
  ScriptedMedia& media = scripted_device().media();
  open_page_of("Zoé");
  tap_and_wait("Camera");
  tap_and_wait("Take Photo");
  // A good photo is taken first, so that the failures below have something to spoil.
  const Bitmap old = load_bitmap(SaveSystem::photo_file("Zoé"));

  std::string absurd = files::read(picture);
  // A PNG has an 8-byte signature, then 4 bytes of length and 4 of type, so the width starts at
  // byte 16, highest byte first. The 1200 here becomes 2130707632.
  absurd[16] = 0x7F;  // the width's highest byte
  for (const fs::path& bad :
       {user_files.write("text.png", "no picture"), user_files.write("huge.png", absurd)}) {
    media.chosen_file = bad;
    tap_and_wait("Gallery");
    EXPECT_TRUE(logged.contains("Couldn't load texture from " + bad.string()));
  }
  media.chosen_file = picture;
  media.accepts_crop = false;
  tap_and_wait("Gallery");
  EXPECT_TRUE(logged.contains("the cropping process is cancelled"));

  media.accepts_crop = true;
  // exchange() puts in a call that fails to create files and hands back the real one, which is
  // restored right after the tap so that later steps can write again.
  const auto create = std::exchange(files::system_calls().create, [](char*) { return -1; });
  tap_and_wait("Gallery");
  files::system_calls().create = create;
  EXPECT_THAT(logged.take_errors(), HasSubstr("cannot write"));
  EXPECT_EQ(load_bitmap(SaveSystem::photo_file("Zoé")), old);
  EXPECT_EQ(photo_on("Second Page/Card/Avatar"), old);
}

TEST_F(Photos, TheOlderPanelWantsANameAndSavesTheUprightPicture) {
  ScriptedMedia& media = scripted_device().media();
  media.camera_picture = halves(80, 40);
  media.camera_rotation = 90;
  start("OlderPhotos");
  tap("Camera");
  seconds(0.35);
  // Without a name the panel does not open; the field shows this filler text for a short while,
  // and it is gone after a further second.
  EXPECT_TRUE(shows_text("XXXXXX"));
  tap("Camera");
  seconds(1);
  EXPECT_FALSE(shows_text("XXX") || is_shown("Camera Panel"));

  fill_in("Name", "Zoé");
  tap_and_wait("Camera");
  tap("Take Photo");
  const Bitmap photo = load_bitmap(saved("player").photo_de_Profil.c_str());
  // The frame of 80 by 40 is turned by 90 degrees, which puts red above blue. In the photo, column
  // 40 runs through the picture, while column 5 lies in the empty margin beside it.
  EXPECT_EQ(photo.width(), 80);
  EXPECT_EQ(photo.at(40, 5), kRedPixel);
  EXPECT_EQ(photo.at(40, 35), kBluePixel);
  EXPECT_EQ(photo.at(5, 20), Pixel());

  media.chosen_file = picture;
  tap_and_wait("Gallery");
  // The profile names the picked file where it lies, not a copy.
  EXPECT_EQ(saved("player").photo_de_Profil, picture.string());
}

TEST_F(Photos, AGalleryPickOfAnotherLearnersPhotoIsRefusedAndOutlivesADeletion) {
  ScriptedMedia& media = scripted_device().media();
  store_learner("Léo");
  const fs::path his = home.write("profiles/Léo.png", files::read(picture));
  start("OlderPhotos");
  media.chosen_file = his;
  tap_and_wait("Gallery");
  EXPECT_THAT(scripted_device().toasts, ElementsAre("This picture is another learner's photo."));
  EXPECT_EQ(Player::self()->photo_de_Profil, "");
  EXPECT_FALSE(SaveSystem::is_taken("player"));
  // The refused pick left no path to Léo's photo in the player, so deleting "player" cannot take
  // his file along.
  SaveSystem::DeletePlayerByName("player");
  EXPECT_TRUE(fs::exists(his));

  // A picture outside the data folder may be shown, and is nobody's to delete.
  media.chosen_file = picture;
  tap_and_wait("Gallery");
  EXPECT_EQ(saved("player").photo_de_Profil, picture.string());
  SaveSystem::DeletePlayerByName("player");
  EXPECT_FALSE(SaveSystem::is_taken("player"));
  EXPECT_TRUE(fs::exists(picture));
}

TEST_F(Photos, TheSecondPageWritesOverNoPhotoThatAnotherProfileNames) {
  UserData other = store_learner("Léo");
  other.photo_de_Profil = SaveSystem::photo_file("Zoé").string();
  SaveSystem::SaveUserData(other);
  const std::string his = encode_png(halves(40, 40));
  files::write(SaveSystem::photo_file("Zoé"), his);
  scripted_device().media().chosen_file = picture;
  open_page_of("Zoé");
  tap_and_wait("Gallery");
  EXPECT_THAT(scripted_device().toasts, ElementsAre("This picture is another learner's photo."));
  // Léo's profile names the file that Zoé's photo would be written to, so the pick is refused: his
  // bytes stay and her profile gets no photo.
  EXPECT_TRUE(files::read(SaveSystem::photo_file("Zoé")) == his);
  EXPECT_TRUE(saved("Zoé").photo_de_Profil.empty());
}

TEST_F(Photos, TheWebcamKeepsWhatItTookWithoutSaving) {
  ScriptedMedia& media = scripted_device().media();
  start("OlderPhotos");
  tap("Webcam");
  // Nothing has been taken yet, so Keep just logs that there is no picture.
  tap("Keep");
  EXPECT_TRUE(logged.contains("photo screenShoot null"));
  for (const char* button : {"On or off", "Swap", "Freeze", "Take", "Keep"}) tap_and_wait(button);
  screenshot("older_photos");
  EXPECT_EQ(media.running_camera(), "front");
  // The picture is written to a file and named by the player in memory, but no profile is saved.
  EXPECT_EQ(load_bitmap(Player::self()->photo_de_Profil.c_str()), media.camera_picture);
  EXPECT_FALSE(SaveSystem::is_taken("player"));
  // "Freeze" has paused it, so the switch starts it again before it stops it.
  for (const char* running : {"front", ""}) {
    tap("On or off");
    EXPECT_EQ(media.running_camera(), running);
  }
}

TEST_F(Photos, TheFileBrowserCopiesOnlyImagesAndOverNobodysFiles) {
  const std::string png = files::read(picture);
  UserData other = store_learner("Léo");
  other.photo_de_Profil = home.write("profiles/chat.png", "his photo").string();
  SaveSystem::SaveUserData(other);
  // The copies would land on Léo's save file, on the photo name that goes with his own, and on the
  // photo his profile names; mine.png alone collides with nothing.
  for (const char* name : {"Léo.rilobix", "Léo.png", "chat.png", "mine.png"}) user_files.write(name, png);
  user_files.write("setup.exe", png);
  override_setting("XDG_PICTURES_DIR", user_files.path());
  start("OlderPhotos");
  const auto load = [&](const char* name) {
    tap("Browse");
    tap("Filter");
    tap_text("All Files");
    // Even under "All Files" a file without an image ending stays hidden, though its content is a
    // PNG.
    EXPECT_FALSE(is_shown("setup.exe"));
    tap(name);
    screenshot("file_browser");
    tap("Confirm");
  };

  for (const char* name : {"Léo.rilobix", "Léo.png", "chat.png"}) load(name);
  // Three picks, but two messages about a photo: Léo.rilobix has the name of a save file, not of a
  // photo.
  EXPECT_EQ(logged.count("is another learner's photo"), 2);
  logged.take_errors();
  EXPECT_EQ(files::read(saved("Léo").photo_de_Profil.c_str()), "his photo");
  EXPECT_EQ(Player::self()->photo_de_Profil, "");

  load("mine.png");
  // An accepted picture is copied into the data folder, and the player names the copy.
  EXPECT_EQ(Player::self()->photo_de_Profil, (folders().data() / "mine.png").string());
  EXPECT_EQ(files::read(folders().data() / "mine.png"), png);
}

}  // namespace
}  // namespace rilobix
