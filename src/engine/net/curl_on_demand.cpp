// The HTTP library, and the TLS libraries that it brings, are loaded at the first request rather than with
// the app, so that a run that sends nothing spares their memory. Each of the library's functions that the app
// calls is defined here, and calls the library's own, found at its first call.

#include <curl/curl.h>

#include <cstdarg>

#include "engine/base/on_demand.h"

namespace rilobix {
namespace {

constexpr const char* kLibrary = "libcurl.so.4";

template <class Function>
Function* own(const char* name) {
  return on_demand<Function>(kLibrary, name);
}

}  // namespace
}  // namespace rilobix

#define RILOBIX_FORWARD(result, name, parameters, arguments)       \
  result name parameters {                                         \
    static auto* const call = rilobix::own<decltype(name)>(#name); \
    return call arguments;                                         \
  }

RILOBIX_FORWARD(CURL*, curl_easy_init, (), ())
RILOBIX_FORWARD(void, curl_easy_cleanup, (CURL * handle), (handle))
RILOBIX_FORWARD(CURLcode, curl_easy_perform, (CURL * handle), (handle))
RILOBIX_FORWARD(const char*, curl_easy_strerror, (CURLcode code), (code))
RILOBIX_FORWARD(char*, curl_easy_escape, (CURL * handle, const char* text, int length),
                (handle, text, length))
RILOBIX_FORWARD(void, curl_free, (void* pointer), (pointer))
RILOBIX_FORWARD(curl_mime*, curl_mime_init, (CURL * handle), (handle))
RILOBIX_FORWARD(void, curl_mime_free, (curl_mime * mime), (mime))
RILOBIX_FORWARD(curl_mimepart*, curl_mime_addpart, (curl_mime * mime), (mime))
RILOBIX_FORWARD(CURLcode, curl_mime_data, (curl_mimepart * part, const char* data, size_t size),
                (part, data, size))
RILOBIX_FORWARD(CURLcode, curl_mime_type, (curl_mimepart * part, const char* type), (part, type))
RILOBIX_FORWARD(CURLcode, curl_mime_encoder, (curl_mimepart * part, const char* encoding), (part, encoding))
RILOBIX_FORWARD(curl_slist*, curl_slist_append, (curl_slist * list, const char* text), (list, text))
RILOBIX_FORWARD(void, curl_slist_free_all, (curl_slist * list), (list))
RILOBIX_FORWARD(CURLM*, curl_multi_init, (), ())
RILOBIX_FORWARD(CURLMcode, curl_multi_cleanup, (CURLM * multi), (multi))
RILOBIX_FORWARD(CURLMcode, curl_multi_add_handle, (CURLM * multi, CURL* handle), (multi, handle))
RILOBIX_FORWARD(CURLMcode, curl_multi_remove_handle, (CURLM * multi, CURL* handle), (multi, handle))
RILOBIX_FORWARD(CURLMcode, curl_multi_perform, (CURLM * multi, int* running), (multi, running))
RILOBIX_FORWARD(CURLMsg*, curl_multi_info_read, (CURLM * multi, int* left), (multi, left))
RILOBIX_FORWARD(CURLMcode, curl_multi_wakeup, (CURLM * multi), (multi))
RILOBIX_FORWARD(CURLMcode, curl_multi_poll,
                (CURLM * multi, curl_waitfd* extra, unsigned int count, int milliseconds, int* woken),
                (multi, extra, count, milliseconds, woken))

// These two take one more argument, whose kind the option or the information gives.
#undef curl_easy_setopt
#undef curl_easy_getinfo

CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
  static auto* const call = rilobix::own<decltype(curl_easy_setopt)>("curl_easy_setopt");
  va_list arguments;
  va_start(arguments, option);
  CURLcode result;
  if (option < CURLOPTTYPE_OBJECTPOINT) {
    result = call(handle, option, va_arg(arguments, long));
  } else if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB) {
    result = call(handle, option, va_arg(arguments, curl_off_t));
  } else {
    result = call(handle, option, va_arg(arguments, void*));
  }
  va_end(arguments);
  return result;
}

CURLcode curl_easy_getinfo(CURL* handle, CURLINFO information, ...) {
  static auto* const call = rilobix::own<decltype(curl_easy_getinfo)>("curl_easy_getinfo");
  va_list arguments;
  va_start(arguments, information);
  const CURLcode result = call(handle, information, va_arg(arguments, void*));
  va_end(arguments);
  return result;
}
