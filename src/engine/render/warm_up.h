#pragma once

#include <stop_token>

namespace rilobix {

// Compiles and links every program that drawing can use, and draws once with each in every state for which
// the driver compiles it anew at its first draw, into small pictures of its own. A driver that keeps what it
// compiles on disk then holds it all before a scene is drawn. It needs a GL context current on the calling
// thread, which may be any thread: it reads no service and leaves the app's own objects alone. It returns
// at its next draw once `stop` is requested.
void warm_up_programs(std::stop_token stop);

// Draws, in the context that is current, what the driver compiles in each context at its first use whatever
// its cache holds: the clear of part of the world's multisampled picture and the copies out of it. Binds
// framebuffer 0 at the end.
void warm_up_context();

}  // namespace rilobix
