#pragma once

#include "engine/device/media.h"

namespace rilobix {

// What RILOBIX_CAMERA names, or else the machine's video devices.
std::vector<CameraInfo> find_cameras();

// `source` is a video device, a video or picture file, which plays in a loop, a URL, or one of ffmpeg's own
// sources such as "testsrc". Larger pictures are reduced to `size`. Throws when ffmpeg cannot start.
std::unique_ptr<CameraFeed> open_ffmpeg_camera(const std::string& source, Vec2 size);

}  // namespace rilobix
