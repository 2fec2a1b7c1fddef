#pragma once

#include <filesystem>
#include <string>

#include "progress/recorders/android_utils.h"

namespace rilobix {

class Player;

namespace Recorder {

// The bridge to the device's screen video recorder, on the object "AndroidUtils". Scenes write its full name,
// Recorder::ScreenRecorder, to tell it from the frame recorder.
class ScreenRecorder : public AndroidUtils {
 public:
  static const TypeInfo& type_under_full_name();

  void PrepareRecorder();
  void StartRecording();
  void StopRecording();
  // Copies the video once the device has finished it.
  void SaveVideoToGallery();
  bool is_saving() const { return awaits_permission_to_save_ || static_cast<bool>(saving_); }

  static void RefreshGallery(const std::filesystem::path& file);
  static void OpenGallery();
  static void ShareAndroid(const std::string& body, const std::string& subject, const std::string& url,
                           const std::string& filePath, const std::string& mimeType, bool chooser,
                           const std::string& chooserText);

  Ref<Player> user;

  static void describe(Type<ScreenRecorder>& type);

 private:
  void on_start() override;
  void on_destroy() override;
  Routine _SaveVideoToGallery();

  bool awaits_permission_to_save_ = false;
  Running saving_;
};

// Starts and stops a screen video through the bridge on its object.
class RecordManager : public Component {
 public:
  void StartRecord();
  void StopRecord();

  static void describe(Type<RecordManager>& type);

 private:
  void on_create() override;
  ScreenRecorder& recorder() const { return *object().get<ScreenRecorder>(); }
  Routine start_soon();
  Routine save_soon();

  Running starting_;
  Running about_to_save_;
  bool recording_ = false;
};

}  // namespace Recorder
}  // namespace rilobix
