#pragma once

namespace rilobix {

// The argument that makes the benchmarks' program the bare window that the launches are compared with.
inline constexpr const char* kBareWindow = "--bare-window";
// What it says before the seconds that its window took.
inline constexpr const char* kBareWindowDrawnIn = "The bare window is drawn in ";

// Opens a window (a real one where there is a display), draws a background and a text in it, says in how long
// and then as the app says its first frame, and waits to be ended.
[[noreturn]] void show_a_bare_window();

}  // namespace rilobix
