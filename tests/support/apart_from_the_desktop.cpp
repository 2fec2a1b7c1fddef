#include <cstdlib>

// The tests keep off the desktop of whoever runs them, so that they run alike in a desktop's terminal and in
// CI: they show no window, and as SDL's video starts it reaches for the session's message bus, which here
// answers nobody. Without that, a display with no bus makes the bus library try to start one through the
// display, and keep a buffer when it cannot. The apps that tests start inherit this; a test that wants a
// display names one.
[[gnu::constructor]] static void keep_apart_from_the_desktop() {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null", 1);
}
