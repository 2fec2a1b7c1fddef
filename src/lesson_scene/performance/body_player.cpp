/*
 * Replays a text recording of body motion line by line, in step with the game clock.
 * StartPlaying() opens the file, reads the first line and starts the voice; on_frame() passes each
 * line that is due to the BodyPoser and reads the next, until none is left. The poser keeps the
 * rotations and writes them in its late frame, so the pose holds between lines until let_go().
 */
#include "lesson_scene/performance/body_player.h"

#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "engine/ui/graphics/label.h"

namespace rilobix {
namespace {

// The takes of this session share one voice clip.
constexpr std::string_view kSharedVoiceSession = "Rec_12-11-2019_13-25-56";

// A recording named "Take" gives "audio_Take__fr". For a name that starts with the shared session,
// whatever follows that prefix is dropped.
std::string voice_of(const std::string& recording) {
  return recording.starts_with(kSharedVoiceSession) ? fmt::format("audio_{}", kSharedVoiceSession)
                                                    : fmt::format("audio_{}__fr", recording);
}

}  // namespace

void BodyPoser::set_body_frame(std::string_view frame) {
  // Reading comes before clearing, so a frame that throws leaves the previous pose in place.
  const std::vector<BoneRotation> rotations = read_body_frame(frame);
  // Bones that the new frame does not mention are dropped from the pose and go back to the
  // animator.
  pose_.clear();
  object().visit(Inactive::include, [&](Object& bone) {
    for (const BoneRotation& each : rotations) {
      if (each.bone == bone.name()) pose_.emplace_back(bone, each.rotation);
    }
    return false;
  });
}

void BodyPoser::on_late_frame() {
  for (const auto& [bone, rotation] : pose_) {
    // A bone may have been destroyed since the frame was set.
    if (bone) bone->set_local_rotation(rotation);
  }
}

void BodyPlayRecording::describe(Type<BodyPlayRecording>& type) {
  using Self = BodyPlayRecording;
  // filePath is not a field of the component: it reads and writes the shared recording name, so a
  // change through one component shows in the others.
  type.property(
          "filePath", [](Self&) { return shared_recording_name(); },
          [](Self&, const std::string& recording) { shared_recording_name() = recording; })
      .field("playAtStart", &Self::playAtStart)
      .field("infoText", &Self::infoText)
      .field("manager", &Self::manager)
      .field("faceManager", &Self::faceManager)
      .operation("StartPlaying", &Self::StartPlaying)
      .operation("StopRecordingOrPlaying", &Self::StopRecordingOrPlaying);
}

void BodyPlayRecording::on_start() {
  if (!manager) manager = find_component<BodyPoser>();
  if (!manager) {
    constexpr const char* kMessage = "No BodyPoser was found to play the recording on.";
    log::warning("{}", kMessage);
    show(kMessage);
  }
  if (playAtStart) StartPlaying(shared_recording_name());
}

void BodyPlayRecording::StartPlaying(const std::string& recording) {
  const std::string file = "Body_" + recording;
  log::info("Play file: {}{}.txt", kRecordingsFolder, file);
  if (isPlaying) return;
  ReadFile = RecordingReader(file);
  log::info("load file: {}", ReadFile.found() ? file : "not found");

  isPlaying = true;
  log::info("Playing started.");
  show("Playing... Say 'Stop' to stop the player.");
  fStartTime = app_clock().game_time();
  fPlayTime = 0;
  // read_line() increments this before showing it, so the first timed line is frame 0.
  fCurrentFrame = -1;
  read_line();
  if (faceManager) faceManager->set_enabled(false);
  play_voice(recording);
}

void BodyPlayRecording::play_voice(const std::string& recording) {
  const auto clip = assets().find<AudioClip>(kRecordingsFolder + voice_of(recording));
  const Ref<AudioSource> audio = object().get<AudioSource>();
  if (!clip || !audio) return;
  log::info("{}: {} Hz, {} channels, {:.2f} s", clip->name, clip->format().rate, clip->format().channels,
            clip->length());
  audio->play(clip);
}

void BodyPlayRecording::read_line() {
  sPlayLine = ReadFile.next_line();
  // At the end of the file sPlayLine stays empty, which on_frame() takes as the signal to stop.
  const std::optional<TimedLine> line = read_timed_line(sPlayLine.value_or(""));
  if (!line) return;
  fPlayTime = line->time;
  sPlayLine = line->content;
  show(fmt::format("Playing @ {:.3f}s., frame {}.", fPlayTime, ++fCurrentFrame));
}

void BodyPlayRecording::on_frame() {
  if (!isPlaying) return;
  // At most one line is used per frame. After a long frame the overdue lines are not skipped but
  // follow one by one in the next frames.
  if (sPlayLine && manager && fPlayTime <= app_clock().game_time() - fStartTime) {
    if (!sPlayLine->empty()) guarded(this, [this] { manager->set_body_frame(*sPlayLine); });
    read_line();
  }
  if (!sPlayLine) StopRecordingOrPlaying();
}

void BodyPlayRecording::StopRecordingOrPlaying() {
  // Clears the flag and tests its old value in one step, so a second call does nothing.
  if (!std::exchange(isPlaying, false)) return;
  ReadFile = {};
  if (manager) manager->let_go();
  if (const Ref<AudioSource> audio = object().get<AudioSource>()) audio->stop();
  log::info("Playing stopped.");
  show("Playing stopped.");
}

void BodyPlayRecording::on_destroy() {
  // The poser is a component of its own and would otherwise go on holding the last pose.
  if (isPlaying && manager) manager->let_go();
}

void BodyPlayRecording::show(const std::string& message) {
  if (infoText) infoText->set_text(message);
}

}  // namespace rilobix
