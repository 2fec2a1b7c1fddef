// The leak checker follows the thread-local blocks of libraries that are opened at run time through the
// calls that find them. Under GCC 12 it can record a false size for one of the GL driver's, and then crash
// while it scans the main thread at exit ("Tracer caught signal 11"). Without those records the leak check
// only has fewer places to find live memory in, so it can report more, never less.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
