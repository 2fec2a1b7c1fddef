#pragma once

// Private to engine/video.

#include <filesystem>

#include "engine/video/ffmpeg.h"

namespace rilobix {

using AvFrame = AvOwned<AVFrame, &Ffmpeg::av_frame_free>;

// Decodes the picture or the sound track of a video file. Failures throw an Error that names the file.
class TrackReader {
 public:
  TrackReader(std::filesystem::path file, AVMediaType kind);

  // Nothing else may be asked of a track that the file lacks.
  bool exists() const { return decoder_ != nullptr; }
  // Of the whole file.
  double seconds() const;

  // Null after the last.
  AvFrame next_frame();
  double time_of(const AVFrame& frame) const;

  // Passes on the result of an FFmpeg call unless it is a failure.
  int checked(int result) const;

 private:
  const AVStream& stream() const { return *container_->streams[index_]; }
  void feed_decoder();

  std::filesystem::path file_;
  AvOwned<AVFormatContext, &Ffmpeg::avformat_close_input> container_;
  AvOwned<AVCodecContext, &Ffmpeg::avcodec_free_context> decoder_;
  int index_ = 0;
};

}  // namespace rilobix
