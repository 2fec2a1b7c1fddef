/*
 * Decodes pictures one ahead of the time asked for, since only the next picture's time tells
 * whether the current one is still the latest. Pictures that are passed over are decoded but not
 * converted to RGBA. The sound is read separately, in one go, through a TrackReader of its own.
 */
#include "engine/video/video_decoder.h"

#include "engine/base/error.h"
#include "engine/video/track_reader.h"

namespace rilobix {

struct VideoDecoder::State {
  Bitmap to_bitmap(const AVFrame& frame) {
    // The converter works in blocks of pixels, and may write past a row that is no multiple of them.
    constexpr int kBlock = 16;
    // Rounds the width up: 1918 becomes 1933 / 16 * 16 = 1920, and the extra columns are cropped
    // at the end.
    Bitmap padded((frame.width + kBlock - 1) / kBlock * kBlock, frame.height);
    // Returns the old converter if it still fits, or else frees it and makes another, so ownership
    // is released first and taken back after.
    converter.reset(ffmpeg().sws_getCachedContext(
        converter.release(), frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), frame.width,
        frame.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!converter) track.checked(AVERROR_INVALIDDATA);
    constexpr int kUnchanged = 1 << 16;
    // Takes the colour matrix and range from the frame and asks for full range. Contrast and
    // saturation are 16.16 fixed point, where 1 << 16 means 1.
    ffmpeg().sws_setColorspaceDetails(converter.get(), ffmpeg().sws_getCoefficients(frame.colorspace),
                                      frame.color_range == AVCOL_RANGE_JPEG,
                                      ffmpeg().sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, kUnchanged,
                                      kUnchanged);
    std::uint8_t* const planes[4] = {&padded.pixels().front().r};
    const int strides[4] = {padded.width() * static_cast<int>(sizeof(Pixel))};
    ffmpeg().sws_scale(converter.get(), frame.data, frame.linesize, 0, frame.height, planes, strides);
    if (padded.width() == frame.width) return padded;
    return padded.cropped(0, 0, frame.width, frame.height);
  }

  TrackReader track;
  // Decoded but not yet due; null after the last picture.
  AvFrame upcoming;
  // Times count from here, as a track's timestamps need not begin at 0.
  double first_time = 0;
  AvOwned<SwsContext, &Ffmpeg::sws_freeContext> converter;
};

VideoDecoder::VideoDecoder(const std::filesystem::path& file)
    : state_(new State{{file, AVMEDIA_TYPE_VIDEO}}) {
  if (state_->track.exists()) state_->upcoming = state_->track.next_frame();
  // The order matters: without a track upcoming is null, so seconds() is not asked.
  if (!state_->upcoming || seconds() <= 0) throw Error("{}: the video has no pictures", file.string());
  Bitmap::check_size(state_->upcoming->width, state_->upcoming->height);
  state_->first_time = state_->track.time_of(*state_->upcoming);
}

// Defined here, where State is complete, as unique_ptr needs to delete it.
VideoDecoder::~VideoDecoder() = default;

double VideoDecoder::seconds() const { return state_->track.seconds(); }

std::optional<Bitmap> VideoDecoder::advance_to(double time) {
  AvFrame due;
  // With pictures at 0, 0.04 and 0.08, time 0.05 gives the second and keeps the third. An earlier
  // time later on gives nothing, as the track only runs forwards.
  while (state_->upcoming && state_->track.time_of(*state_->upcoming) - state_->first_time <= time) {
    due = std::exchange(state_->upcoming, state_->track.next_frame());
  }
  return due ? std::optional(state_->to_bitmap(*due)) : std::nullopt;
}

Sound read_video_sound(const std::filesystem::path& file) {
  Sound sound{.channels = 2};
  TrackReader track(file, AVMEDIA_TYPE_AUDIO);
  if (!track.exists()) return sound;
  const AvOwned<SwrContext, &Ffmpeg::swr_free> converter(ffmpeg().swr_alloc());
  while (const AvFrame frame = track.next_frame()) {
    const AvFrame stereo(ffmpeg().av_frame_alloc());
    // The empty frame describes the wanted output, from which swr_convert_frame sets up the
    // converter and allocates the samples. Keeping the rate avoids resampling.
    ffmpeg().av_channel_layout_default(&stereo->ch_layout, sound.channels);
    stereo->format = AV_SAMPLE_FMT_FLT;
    stereo->sample_rate = sound.rate = frame->sample_rate;
    // Such a frame tells only how many channels it has, so the usual layout for that number is
    // assumed.
    if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
      ffmpeg().av_channel_layout_default(&frame->ch_layout, frame->ch_layout.nb_channels);
    }
    track.checked(ffmpeg().swr_convert_frame(converter.get(), stereo.get(), frame.get()));
    const auto* samples = reinterpret_cast<const float*>(stereo->data[0]);
    // The samples are interleaved in one plane: 1024 per channel make 2048 floats.
    sound.samples.insert(sound.samples.end(), samples, samples + stereo->nb_samples * sound.channels);
  }
  return sound;
}

}  // namespace rilobix
