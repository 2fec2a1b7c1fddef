#pragma once

// Private to engine/video.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <filesystem>

#include "engine/base/owned.h"

namespace rilobix {

// FFmpeg frees an object through the address of its pointer.
template <class T, void (*release)(T**)>
void release_by_address(T* object) {
  release(&object);
}

template <class T, void (*release)(T**)>
using AvOwned = Owned<T, release_by_address<T, release>>;

using AvFrame = AvOwned<AVFrame, av_frame_free>;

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
  AvOwned<AVFormatContext, avformat_close_input> container_;
  AvOwned<AVCodecContext, avcodec_free_context> decoder_;
  int index_ = 0;
};

}  // namespace rilobix
