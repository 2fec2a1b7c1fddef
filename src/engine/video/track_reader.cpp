/*
 * Opens one track of a file and decodes it on demand. next_frame() asks the decoder for a frame
 * and, while it wants more input, has feed_decoder() read one packet at a time from the container.
 * FFmpeg reports failures as negative numbers, which checked() turns into exceptions.
 */
#include "engine/video/track_reader.h"

#include <array>

#include "engine/base/error.h"
#include "engine/render/bitmap.h"

namespace rilobix {

TrackReader::TrackReader(std::filesystem::path file, AVMediaType kind) : file_(std::move(file)) {
  ffmpeg().av_log_set_level(AV_LOG_QUIET);
  AVFormatContext* container = ffmpeg().avformat_alloc_context();
  // A playlist that calls itself a video could have any file or address opened.
  container->format_whitelist = ffmpeg().av_strdup("mov,matroska");
  // The prefix keeps a colon in the path from being read as a protocol. On failure this call frees
  // the container itself, so container_ takes it over only afterwards.
  checked(ffmpeg().avformat_open_input(&container, ("file:" + file_.string()).c_str(), nullptr, nullptr));
  container_.reset(container);

  const AVCodec* codec = nullptr;
  index_ = ffmpeg().av_find_best_stream(container, kind, -1, -1, &codec, 0);
  // Some containers tell too little for that choice until their packets have been looked at.
  if (index_ < 0) {
    checked(ffmpeg().avformat_find_stream_info(container, nullptr));
    index_ = ffmpeg().av_find_best_stream(container, kind, -1, -1, &codec, 0);
  }
  // Leaves decoder_ null, which is how exists() knows that the track is missing.
  if (index_ == AVERROR_STREAM_NOT_FOUND) return;
  checked(index_);
  decoder_.reset(ffmpeg().avcodec_alloc_context3(codec));
  checked(ffmpeg().avcodec_parameters_to_context(decoder_.get(), stream().codecpar));
  decoder_->max_pixels = Bitmap::kMaxSide * Bitmap::kMaxSide;
  decoder_->pkt_timebase = stream().time_base;
  checked(ffmpeg().avcodec_open2(decoder_.get(), codec, nullptr));
}

double TrackReader::seconds() const {
  // The container counts in microseconds, so 12500000 gives 12.5; the track counts in its own time
  // base. 0 means that neither length is known.
  if (container_->duration > 0) return static_cast<double>(container_->duration) / AV_TIME_BASE;
  return stream().duration > 0 ? stream().duration * av_q2d(stream().time_base) : 0;
}

AvFrame TrackReader::next_frame() {
  AvFrame frame(ffmpeg().av_frame_alloc());
  int result = 0;
  // One packet may not be enough: it can belong to another track, or the decoder may need several
  // for a frame.
  while ((result = ffmpeg().avcodec_receive_frame(decoder_.get(), frame.get())) == AVERROR(EAGAIN))
    feed_decoder();
  if (result == AVERROR_EOF) return nullptr;
  checked(result);
  return frame;
}

void TrackReader::feed_decoder() {
  const AvOwned<AVPacket, &Ffmpeg::av_packet_free> packet(ffmpeg().av_packet_alloc());
  const int result = ffmpeg().av_read_frame(container_.get(), packet.get());
  if (result == AVERROR_EOF) {
    checked(
        ffmpeg().avcodec_send_packet(decoder_.get(), nullptr));  // Lets out the frames that it holds back.
  } else if (checked(result); packet->stream_index == index_) {
    // Comes only after the decoder has asked for input, so it has room for the packet.
    checked(ffmpeg().avcodec_send_packet(decoder_.get(), packet.get()));
  }
}

double TrackReader::time_of(const AVFrame& frame) const {
  return frame.best_effort_timestamp * av_q2d(stream().time_base);
}

int TrackReader::checked(int result) const {
  if (result >= 0) return result;
  std::array<char, AV_ERROR_MAX_STRING_SIZE> reason{};
  ffmpeg().av_strerror(result, reason.data(), reason.size());
  throw Error("{}: the video cannot be read: {}", file_.string(), reason.data());
}

}  // namespace rilobix
