#pragma once

// Private to engine/video.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <type_traits>

#include "engine/base/owned.h"

namespace rilobix {

// The functions that we use of FFmpeg. Linking it would load a hundred libraries at every start, so they are
// opened at the first video instead.
class Ffmpeg {
  // Throws when the libraries are not installed.
  static void* find(const char* name);

 public:
#define RILOBIX_FFMPEG_FUNCTION(name) \
  decltype(&::name) name = reinterpret_cast<decltype(&::name)>(find(#name))
  RILOBIX_FFMPEG_FUNCTION(av_channel_layout_default);
  RILOBIX_FFMPEG_FUNCTION(av_find_best_stream);
  RILOBIX_FFMPEG_FUNCTION(av_frame_alloc);
  RILOBIX_FFMPEG_FUNCTION(av_frame_free);
  RILOBIX_FFMPEG_FUNCTION(av_log_set_level);
  RILOBIX_FFMPEG_FUNCTION(av_packet_alloc);
  RILOBIX_FFMPEG_FUNCTION(av_packet_free);
  RILOBIX_FFMPEG_FUNCTION(av_read_frame);
  RILOBIX_FFMPEG_FUNCTION(av_strdup);
  RILOBIX_FFMPEG_FUNCTION(av_strerror);
  RILOBIX_FFMPEG_FUNCTION(avcodec_alloc_context3);
  RILOBIX_FFMPEG_FUNCTION(avcodec_free_context);
  RILOBIX_FFMPEG_FUNCTION(avcodec_open2);
  RILOBIX_FFMPEG_FUNCTION(avcodec_parameters_to_context);
  RILOBIX_FFMPEG_FUNCTION(avcodec_receive_frame);
  RILOBIX_FFMPEG_FUNCTION(avcodec_send_packet);
  RILOBIX_FFMPEG_FUNCTION(avformat_alloc_context);
  RILOBIX_FFMPEG_FUNCTION(avformat_close_input);
  RILOBIX_FFMPEG_FUNCTION(avformat_find_stream_info);
  RILOBIX_FFMPEG_FUNCTION(avformat_open_input);
  RILOBIX_FFMPEG_FUNCTION(swr_alloc);
  RILOBIX_FFMPEG_FUNCTION(swr_convert_frame);
  RILOBIX_FFMPEG_FUNCTION(swr_free);
  RILOBIX_FFMPEG_FUNCTION(sws_freeContext);
  RILOBIX_FFMPEG_FUNCTION(sws_getCachedContext);
  RILOBIX_FFMPEG_FUNCTION(sws_getCoefficients);
  RILOBIX_FFMPEG_FUNCTION(sws_scale);
  RILOBIX_FFMPEG_FUNCTION(sws_setColorspaceDetails);
#undef RILOBIX_FFMPEG_FUNCTION
};

const Ffmpeg& ffmpeg();

// FFmpeg frees most objects through the address of their pointer.
template <class T, auto release>
void release_with(T* object) {
  if constexpr (std::is_invocable_v<decltype(ffmpeg().*release), T**>) {
    (ffmpeg().*release)(&object);
  } else {
    (ffmpeg().*release)(object);
  }
}

template <class T, auto release>
using AvOwned = Owned<T, release_with<T, release>>;

}  // namespace rilobix
