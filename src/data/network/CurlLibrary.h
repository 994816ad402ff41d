#pragma once

#include <curl/curl.h>

#include <string>

namespace cartavo::data::detail {

/// The libcurl functions the HTTP client calls, found in a libcurl loaded while the process runs:
/// linked into the program, libcurl and the many libraries it needs would be loaded before the
/// first frame, long before the first request. Each has the type of curl's own declaration; call
/// through these, never curl's names (its headers wrap some of them in macros).
struct CurlFunctions {
    decltype(&curl_global_init) globalInit;
    decltype(&curl_easy_strerror) easyStrerror;
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_getinfo) easyGetinfo;
    decltype(&curl_slist_append) slistAppend;
    decltype(&curl_slist_free_all) slistFreeAll;
    decltype(&curl_share_init) shareInit;
    decltype(&curl_share_setopt) shareSetopt;
    decltype(&curl_share_cleanup) shareCleanup;
    decltype(&curl_multi_init) multiInit;
    decltype(&curl_multi_cleanup) multiCleanup;
    decltype(&curl_multi_add_handle) multiAddHandle;
    decltype(&curl_multi_remove_handle) multiRemoveHandle;
    decltype(&curl_multi_perform) multiPerform;
    decltype(&curl_multi_info_read) multiInfoRead;
    decltype(&curl_multi_poll) multiPoll;
    decltype(&curl_multi_wakeup) multiWakeup;
    decltype(&curl_multi_strerror) multiStrerror;
};

/// The libcurl in `file` (a file name the dynamic linker looks up, such as "libcurl.so.4", or a
/// path), loaded and started (curl_global_init) on the first call for that file and kept until
/// the process ends.
///
/// Threads: any thread. The first call blocks while the library and what it needs are loaded;
/// callers meanwhile wait for it.
///
/// Errors: throws HttpException (HttpFailure::OTHER) when the library cannot be loaded, lacks one
/// of the functions or does not start. The outcome is kept: every later call for the same file
/// fails the same way, and nothing of a half-loaded library is ever used.
[[nodiscard]] const CurlFunctions& loadCurl(const std::string& file);

}  // namespace cartavo::data::detail
