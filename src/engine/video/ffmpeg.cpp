#include "engine/video/ffmpeg.h"

#include <dlfcn.h>

#include "engine/base/error.h"

namespace rilobix {

void* Ffmpeg::find(const char* name) {
  // The versions of the headers that this was built with. Each library also yields those that it depends on.
  for (const char* file : {"libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
                           "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
                           "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR)}) {
    void* library = dlopen(file, RTLD_LAZY);
    if (!library) throw Error("videos cannot be played: {}", dlerror());
    if (void* function = dlsym(library, name)) return function;
  }
  throw Error("videos cannot be played: FFmpeg has no {}", name);
}

const Ffmpeg& ffmpeg() {
  static const Ffmpeg functions;
  return functions;
}

}  // namespace rilobix
