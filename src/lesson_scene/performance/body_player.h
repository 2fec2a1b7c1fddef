#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "lesson_scene/performance/recording_reader.h"
#include "lesson_scene/performance/recordings.h"

namespace rilobix {

class Label;

// Holds the bones below it in the last body frame that it was given, over whatever the animator does.
class BodyPoser : public Component {
 public:
  // Throws on a frame that cannot be read.
  void set_body_frame(std::string_view frame);
  void let_go() { pose_.clear(); }

  void on_late_frame() override;

 private:
  std::vector<std::pair<Ref<Object>, Quat>> pose_;
};

// Replays a recorded body motion through a BodyPoser, with its voice on the own audio source.
class BodyPlayRecording : public Component {
 public:
  static void describe(Type<BodyPlayRecording>& type);

  bool playAtStart = false;
  Ref<Label> infoText;
  // The scene's first when missing.
  Ref<BodyPoser> manager;
  // Whatever else moves the face; a replay switches it off.
  Ref<Component> faceManager;

  // Ignored while a recording plays.
  void StartPlaying(const std::string& recording);
  void StopRecordingOrPlaying();
  bool IsPlaying() const { return isPlaying; }

  void on_start() override;
  void on_frame() override;
  void on_destroy() override;

 private:
  void play_voice(const std::string& recording);
  void read_line();
  void show(const std::string& message);

  bool isPlaying = false;
  RecordingReader ReadFile;
  std::optional<std::string> sPlayLine;
  double fStartTime = 0;
  float fPlayTime = 0;
  int fCurrentFrame = -1;
};

}  // namespace rilobix
