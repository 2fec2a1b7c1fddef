/*
 * Prepares one libcurl handle and keeps beside it the memory that the handle points to. The
 * constructor sets limits, protocols and trust, callers then add their own options, and the reason
 * for a failure is asked for after the transfer.
 */
#include "engine/net/transfer.h"

#include "engine/base/error.h"
#include "engine/base/settings.h"
#include "engine/net/net_state.h"

namespace rilobix {

Transfer::Transfer(const std::string& url, const char* protocols) : handle_(curl_easy_init()) {
  if (!handle_) throw Error("the network library does not start");
  set(CURLOPT_URL, url.c_str());
  set(CURLOPT_PROTOCOLS_STR, protocols);
  set(CURLOPT_REDIR_PROTOCOLS_STR, protocols);
  set(CURLOPT_ERRORBUFFER, message_.data());
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(net_state().limits.connect.count()));
  set(CURLOPT_TIMEOUT_MS, static_cast<long>(net_state().limits.total.count()));
  set(CURLOPT_NOPROXY, ("localhost,127.0.0.1,::1," + setting("no_proxy")).c_str());
  if (const std::string trusted = setting("SSL_CERT_FILE"); !trusted.empty())
    set(CURLOPT_CAINFO, trusted.c_str());
}

void Transfer::set_list(CURLoption option, const std::vector<std::string>& items) {
  curl_slist* list = nullptr;
  for (const std::string& item : items) list = curl_slist_append(list, item.c_str());
  // libcurl keeps the pointer to a list, not a copy. The list must outlive the handle, which holds
  // because lists_ is declared before handle_ and so destroyed after it.
  lists_.emplace_back(list);
  set(option, list);
}

std::string Transfer::reason(CURLcode code) const {
  return message_[0] ? message_.data() : curl_easy_strerror(code);
}

}  // namespace rilobix
