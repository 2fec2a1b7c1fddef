/*
 * Drives the voice, screen and camera recorders inside a simulated app and checks the files they
 * leave behind. The fixture loads a small scene with the recorders in it, the tests start and stop
 * them while seconds() moves app time on, and ffprobe or the list of frame durations then tells
 * how long the result plays. FrameRecorders and ScreenVideo are aliases of the same fixture, so
 * they change only the suite name. Two clocks are in play: app time moves when a test asks for it,
 * whereas encoders and a live camera take real time and have to be waited for.
 */
#include <numeric>
#include <thread>

#include "core/learner/player.h"
#include "desktop/program.h"
#include "engine/audio/audio_state.h"
#include "engine/base/files.h"
#include "engine/base/settings.h"
#include "engine/base/text.h"
#include "engine/device/android.h"
#include "engine/scene/lifecycle.h"
#include "progress/recorders/camera_movie.h"
#include "progress/recorders/frame_recorders.h"
#include "progress/recorders/screen_video.h"
#include "progress/recorders/voice_recorder.h"
#include "support/journey.h"
#include "support/scripted_device.h"
#include "support/sounds.h"

namespace rilobix {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// With csv=p=0 ffprobe leaves out the section names, so a single entry comes back as a bare value
// and several streams as one line each. A movie with sound therefore reads as two lines,
// "h264,640" and "aac".
std::string probe(const fs::path& file, const char* entries) {
  return text::trim(run_program({"ffprobe", "-show_entries", entries, "-of", "csv=p=0", file}, {}));
}

// std::stod throws when there is no number to read, so an unplayable file fails the test instead
// of counting as zero seconds.
double seconds_of(const fs::path& file) { return std::stod(probe(file, "format=duration")); }

std::vector<double> durations_in(const fs::path& folder) {
  std::vector<double> durations;
  for (const std::string& line : text::lines(files::read(folder / "frame_durations.txt"))) {
    // "duration " is nine characters long, so "duration 0.11" yields 0.11. The "file" lines
    // between are skipped.
    if (line.starts_with("duration ")) durations.push_back(std::stod(line.substr(9)));
  }
  return durations;
}

double total_in(const fs::path& folder) {
  const std::vector<double> durations = durations_in(folder);
  // The start value must be 0.0: with a plain 0 the sum would be kept in an int and lose its
  // fractions at every step.
  return std::accumulate(durations.begin(), durations.end(), 0.0);
}

class Recorders : public Journey {
 protected:
  // Puts the recorders in one scene beside a Player, whose name goes into file names and whose
  // frame counters the tests read. Tests that need a scripted device or a camera setting arrange
  // it before this call.
  void load_recorders() {
    resize_window(320, 180);
    load(R"(objects:
  - {name: Player, Player: }
  - {name: Voice, AudioSource: , AudioRecord: }
  - {name: Screen, ScreenRecorder: }
  - {name: Cam, CamRecorder: }
  - {name: AndroidUtils, "Recorder::ScreenRecorder": , RecordManager: })");
  }

  // In order of their names.
  std::vector<fs::path> in_gallery(std::string_view ending) const {
    std::vector<fs::path> found;
    std::error_code ignored;
    // With the error code, a gallery that does not exist gives an empty range instead of an
    // exception, so tests can also ask for files where nothing was saved.
    for (const fs::path& entry : fs::recursive_directory_iterator(folders().gallery(), ignored)) {
      // The ending is compared with the whole path, and folders are entries too: "_screen" finds
      // the folder of a take, and "/frame_0.jpg" finds that exact file name but not
      // "xframe_0.jpg".
      if (entry.native().ends_with(ending)) found.push_back(entry);
    }
    // Directory iteration has no fixed order, while callers pick results by index.
    std::ranges::sort(found);
    return found;
  }

  // The encoder takes real time, which must not count as the app's.
  static void wait_really_for(const std::function<bool()>& condition) {
    // Gives up after 3000 naps of 10 ms, about 30 s, without reporting it. The expectation that
    // follows the call has to notice that the condition was not met.
    for (int tries = 0; tries < 3000 && !condition(); ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  static AudioRecord& voice() { return component<AudioRecord>("Voice"); }
  static FrameRecorder& screen() { return component<FrameRecorder>("Screen"); }
  static FrameRecorder& cam() { return component<FrameRecorder>("Cam"); }
  static Recorder::RecordManager& video() { return component<Recorder::RecordManager>("AndroidUtils"); }
};

TEST_F(Recorders, TheWorkshopGivesFilesThatPlay) {
  resize_window(640, 360);
  start("Recorders");
  audio_state().simulated_microphones.say(tone(440, 5));
  for (const char* button : {"Rows/Voice", "Screen Video", "Rows/Start"}) tap(button);
  EXPECT_EQ(text_of("Screen Video"), "Rec");
  seconds(1);
  screenshot("recorders");
  for (const char* button : {"Rows/Voice", "Screen Video", "Rows/Stop"}) tap(button);
  EXPECT_EQ(text_of("Screen Video"), "Stop");
  // The file must exist in real time before app time is spent waiting for the message about it.
  wait_really_for([] { return fs::exists(folders().data() / "Record.mp4"); });
  wait_for_text("Video is saved to Gallery");
  tap("Question");
  tap_text("Who is your favorite historical figure?");
  EXPECT_EQ(Player::self()->questionPWD, "Who is your favorite historical figure?");
  restart();

  // at(0) throws on an empty result, so a recording that was not saved fails the test cleanly
  // rather than reading past the end.
  EXPECT_NEAR(seconds_of(in_gallery("_mic.wav").at(0)), 1.1, 0.15);
  const std::vector<fs::path> movies = in_gallery(".mp4");
  ASSERT_THAT(movies, SizeIs(2));
  // Sorting puts the name with the capital C first, so movies[0] is the camera's and has no sound,
  // while movies[1] also carries an aac stream.
  EXPECT_THAT(movies[0].filename().string(), StartsWith("Camera_2026_3_14_10_0_"));
  EXPECT_EQ(probe(movies[0], "stream=codec_name,width"), "h264,640");
  EXPECT_EQ(probe(movies[1], "stream=codec_name,width"), "h264,640\naac");
  for (const fs::path& movie : movies) EXPECT_NEAR(seconds_of(movie), 1.1, 0.2);
}

TEST_F(Recorders, TheVoiceIsSavedUnderTheSessionsNameWhenTheAppEnds) {
  load_recorders();
  Player::self()->fileName = "_2024-03-05_09-05-05";
  EXPECT_TRUE(voice().StartRecording());
  // A second start during a recording is turned down with false and must not disturb the running
  // one.
  EXPECT_FALSE(voice().StartRecording());
  // The recorder's scene is replaced while it records. The 0.53 s expected below are the half
  // second after this change plus a few frames, so the sound must go on across scenes and be saved
  // on quitting.
  load("objects: []", "Next");
  seconds(0.5);
  lifecycle().request_quit();
  frames();
  restart();
  // The session's name itself begins with an underscore, hence the two in a row after "player".
  EXPECT_NEAR(seconds_of(folders().gallery() / "player__2024-03-05_09-05-05_Test_10_0_0_mic.wav"), 0.53,
              0.02);
}

TEST_F(Recorders, AMissingDeviceABadNameOrABlockedFolderRecordsNothing) {
  scripted_device().media().connected_cameras.clear();
  load_recorders();
  EXPECT_THROW(cam().StartRecording(), Error);
  voice().Microphonedevices = 1;
  EXPECT_THROW(voice().StartRecording(), Error);
  // Back to a valid device, so that the next failure can come only from the player's name.
  voice().Microphonedevices = 0;

  // The name becomes part of a path, and "../" would lead out of the gallery. An accented name
  // such as the one set afterwards is fine.
  Player::self()->playerName = "../escape";
  EXPECT_THROW(voice().StartRecording(), Error);
  EXPECT_THROW(screen().StartRecording(), Error);
  Player::self()->playerName = "Zoé";

  // A plain file where the folder belongs makes creating folders fail. The screen recorder meets
  // this when it starts, the voice recorder only when it stops and saves.
  home.write("DCIM", "a file in the folder's place");
  EXPECT_THROW(screen().StartRecording(), Error);
  voice().StartRecording();
  EXPECT_THROW(voice().StopRecording(), Error);
  // After a failure no recorder may still claim to be running, or a later start would be refused.
  EXPECT_FALSE(voice().savedAudio() || voice().IsRecording() || screen().isRecording() ||
               cam().isRecording());
}

using FrameRecorders = Recorders;

TEST_F(FrameRecorders, FfmpegAssemblesAsMuchAsWasRecorded) {
  override_setting("RILOBIX_CAMERA", "testsrc");
  load_recorders();
  // Loading the screen recorder already lowers the frame rate to 10, and it returns to 60 once the
  // recorder is disabled and has written its pictures.
  EXPECT_EQ(lifecycle().target_frame_rate, 10);
  screen().StartRecording();
  seconds(2.05);
  // Disabling the component ends the take without a call of StopRecording.
  screen().set_enabled(false);
  screen().wait_until_written();
  EXPECT_EQ(lifecycle().target_frame_rate, 60);

  const fs::path folder = in_gallery("_screen").at(0), movie = home.path() / "assembled.mp4";
  EXPECT_NEAR(total_in(folder), 2.05, 0.001);
  // At 10 pictures a second 2.05 s make 20.5, so a 21st picture is needed for the rest. The
  // durations still have to add up to 2.05 and not to 2.1.
  EXPECT_EQ(Player::self()->ScreenSavingFrameNumber, 21);
  run_program({"ffmpeg", "-f", "concat", "-i", folder / "frame_durations.txt", movie}, {});
  EXPECT_NEAR(seconds_of(movie), 2.05, 0.1);

  cam().StartRecording();
  // The camera delivers in real time but is read by app frames, so the condition itself runs a
  // frame on each try.
  wait_really_for([&] {
    frames();
    return Player::self()->CamSavingFrameNumber > 0;
  });
  cam().StopRecording();
  cam().wait_until_written();
  EXPECT_EQ(load_bitmap(in_gallery("_cam").at(0) / "frame_0.jpg").height(), 180);
}

TEST_F(FrameRecorders, CopiesOfALateFrameShareItsTime) {
  scripted_device();
  load_recorders();
  cam().StartRecording();
  // One frame of 0.33 s spans three pictures at ten a second. They are copies of the same image
  // and divide the time evenly, 0.33 / 3 = 0.11, so the movie keeps its length.
  app->frame(0.33);
  cam().StopRecording();
  cam().wait_until_written();
  EXPECT_THAT(text::lines(files::read(in_gallery("durations.txt").at(0))),
              ElementsAre("file 'frame_0.jpg'", "duration 0.11", "file 'frame_1.jpg'", "duration 0.11",
                          "file 'frame_2.jpg'", "duration 0.11"));
  EXPECT_EQ(scripted_device().media().running_camera(), "");
}

TEST_F(FrameRecorders, StartingAgainOrBesideTheOtherLosesNoFrame) {
  scripted_device();
  load_recorders();
  screen().StartRecording();
  // The first two takes begin within one second, so they share a folder.
  for (const double take : {0.5, 1.0, 0.7}) {
    cam().StartRecording();
    seconds(take);
    cam().StopRecording();
  }
  restart();

  const std::vector<fs::path> takes = in_gallery("_cam");
  ASSERT_THAT(takes, SizeIs(2));
  // The takes begin at about 0, 0.5 and 1.5 s. The first two fall into the same second and add up
  // to 0.5 + 1.0 = 1.5, and the third has a folder of its own with 0.7.
  EXPECT_NEAR(total_in(takes[0]), 1.5, 0.001);
  EXPECT_NEAR(total_in(takes[1]), 0.7, 0.001);
  EXPECT_NEAR(total_in(in_gallery("_screen").at(0)), 2.2, 0.001);
  // One first frame for the screen and one for each camera folder: the second take in the shared
  // folder has to number on instead of overwriting frame_0.jpg.
  EXPECT_THAT(in_gallery("/frame_0.jpg"), SizeIs(3));
  for (const fs::path& list : in_gallery("durations.txt")) {
    const fs::path folder = list.parent_path();
    // A folder holds one picture for each listed duration, plus the list itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), std::ssize(durations_in(folder)) + 1);
  }
}

TEST_F(FrameRecorders, AFailedWriteIsLoggedOnce) {
  scripted_device();
  load_recorders();
  cam().StartRecording();
  // The folder vanishes after recording has begun, so a whole second of frames fails to be
  // written, yet a single line may reach the log.
  fs::remove_all(folders().gallery());
  seconds(1);
  cam().wait_until_written();
  EXPECT_THAT(text::lines(logged.take_errors()), ElementsAre(HasSubstr("cannot write")));
}

using ScreenVideo = Recorders;

TEST_F(ScreenVideo, TheBridgeSetsUpAsksAndCopiesEachTake) {
  ScriptedDevice& phone = scripted_device();
  resize_window(1080, 2340);
  load(
      R"(objects: [{name: Player, Player: }, {name: AndroidUtils, "Recorder::ScreenRecorder": , RecordManager: }])");
  for (int take = 0; take < 2; ++take) {
    video().StartRecord();
    seconds(1.5);
    video().StopRecord();
  }
  seconds(1.5);
  // Fetching the activity is incidental and may happen between other calls, so it is taken out
  // before the order is compared.
  std::erase_if(phone.calls, [](const std::string& call) { return call == "currentActivity"; });
  EXPECT_THAT(
      std::span(phone.calls).first(9),
      ElementsAre("setupVideo(720, 1560, 18869760, 30)",
                  R"(setCallback("AndroidUtils", "VideoRecorderCallback"))",
                  R"(hasPermission("android.permission.RECORD_AUDIO"))",
                  R"(requestPermission("android.permission.RECORD_AUDIO"))", R"(setFileName("Record"))",
                  "prepareRecorder()", "startRecording()", "stopRecording()",
                  R"(hasPermission("android.permission.WRITE_EXTERNAL_STORAGE"))"));
  EXPECT_THAT(in_gallery(".mp4"),
              ElementsAre(folders().gallery() / "player_2026_3_14_10_0_2/player_screen.mp4",
                          folders().gallery() / "player_2026_3_14_10_0_4/player_screen.mp4"));
  EXPECT_THAT(phone.calls.back(), StartsWith("refreshGallery("));
}

TEST_F(ScreenVideo, AQuickStopARefusalOrAMissingFileCopiesNothing) {
  ScriptedDevice& phone = scripted_device();
  // Stopping does nothing on this phone, so no new video file ever appears.
  phone.define_action(android::kActivityClass, "stopRecording", [](auto&) {});
  load_recorders();
  const auto record_for = [&](double duration) {
    // A video left by an earlier take lies where the new one is expected, and it must not be
    // copied in its place.
    home.write("profiles/Record.mp4", "an earlier video");
    video().StartRecord();
    seconds(duration);
    video().StopRecord();
    // Longer than the 30 s the recorder waits for its file, so a timeout shows up within the call.
    seconds(32);
  };
  phone.refusals["android.permission.RECORD_AUDIO"] = PermissionAnswer::denied_for_good;
  record_for(0.05);
  EXPECT_THAT(phone.calls, Not(Contains("startRecording()")));
  // Assigning the whole map also lifts the refusal of the microphone, so only the storage is
  // refused in this round.
  phone.refusals = {{"android.permission.WRITE_EXTERNAL_STORAGE", PermissionAnswer::denied}};
  record_for(1);
  EXPECT_THAT(phone.toasts,
              ElementsAre("Need microphone to record voice", "Need WRITE_EXTERNAL_STORAGE to save video"));
  EXPECT_EQ(logged.take_errors(), "");

  phone.refusals.clear();
  record_for(1);
  EXPECT_THAT(logged.take_errors(), HasSubstr("did not come within 30 s"));
  EXPECT_THAT(in_gallery(".mp4"), IsEmpty());
}

TEST_F(Recorders, AMovieThatIsNotStoppedOrCannotBeWrittenLeavesNothing) {
  resize_window(160, 90);
  load("objects: [{name: Eye, Camera: , WebCameraRecorder: {videoSource: .}}]");
  WebCameraRecorder& recorder = component<WebCameraRecorder>("Eye");
  // Stopping before any start must be harmless.
  recorder.stopRecording();
  EXPECT_FALSE(recorder.recording());
  recorder.startRecording();
  seconds(0.5);
  // A second start ends the running movie and throws it away, so neither a recording nor a file
  // remains.
  recorder.startRecording();
  EXPECT_FALSE(recorder.recording());
  EXPECT_THAT(in_gallery(""), IsEmpty());

  // The sides are odd on purpose of the case, since common H.264 pixel formats need even ones. Ten
  // pictures at 5 a second play for 2 s.
  const std::vector<Bitmap> pictures(10, Bitmap(161, 91));
  // A target folder that does not exist is reported in the log and not thrown, so the next call
  // can go ahead.
  MediaRecorder::RecordMovie(home.path() / "missing/movie.mp4", 161, 91, pictures, 5);
  EXPECT_THAT(logged.take_errors(), HasSubstr("cannot write a movie"));
  MediaRecorder::RecordMovie(home.path() / "movie.mp4", 161, 91, pictures, 5);
  EXPECT_NEAR(seconds_of(home.path() / "movie.mp4"), 2, 0.01);
}

}  // namespace
}  // namespace rilobix
