#pragma once

// Private to engine/net.

#include <curl/curl.h>

#include <array>
#include <string>
#include <vector>

#include "engine/base/owned.h"

namespace rilobix {

// A libcurl transfer with the app's limits. Certificates are verified against the system's, or against those
// in the file that the setting SSL_CERT_FILE names.
class Transfer {
 public:
  // `protocols` lists the only ones allowed, redirections included: "http,https".
  Transfer(const std::string& url, const char* protocols);
  Transfer(const Transfer&) = delete;

  CURL* handle() const { return handle_.get(); }

  template <class T>
  void set(CURLoption option, T value) {
    curl_easy_setopt(handle(), option, value);
  }
  void set_list(CURLoption option, const std::vector<std::string>& items);

  // Why the transfer ended with `code`.
  std::string reason(CURLcode code) const;

 private:
  std::array<char, CURL_ERROR_SIZE> message_{};
  std::vector<Owned<curl_slist, curl_slist_free_all>> lists_;
  Owned<CURL, curl_easy_cleanup> handle_;
};

}  // namespace rilobix
