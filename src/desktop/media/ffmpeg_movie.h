#pragma once

#include "engine/device/media.h"

namespace rilobix {

// H.264 and AAC. Until it is finished the movie lies in hidden files of the folder.
std::unique_ptr<MovieWriter> open_ffmpeg_movie(const std::filesystem::path& folder,
                                               const MovieFormat& format);

}  // namespace rilobix
