// The leak checker follows the thread-local blocks of libraries that are opened at run time through the
// calls that find them. Under GCC 12 it can record a false size for one of the GL driver's, and then crash
// while it scans the main thread at exit ("Tracer caught signal 11"). Without those records the leak check
// only has fewer places to find live memory in, so it can report more, never less.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

#if defined(__SANITIZE_THREAD__)
// The software GL driver's own threads hand its fences over with atomics that ThreadSanitizer cannot see, as
// the app's program says beside its own copy of this list; the tests draw through the same driver.
extern "C" const char* __tsan_default_suppressions() { return "race:swrast_dri.so\n"; }
#endif
