# HTTP client over libcurl, its app defaults and failure texts, the rate-limit pause, and the
# network-availability interface the platform implements. Only curl's headers are used here: the
# client loads libcurl on its first request (CurlLibrary.h), so the program does not link it.
find_package(CURL REQUIRED)
# The folders themselves: the imported target is not seen outside this directory, where the
# layer's users are linked.
get_target_property(_curl_includes CURL::libcurl INTERFACE_INCLUDE_DIRECTORIES)
add_library(cartavo_curl_headers INTERFACE)
target_include_directories(cartavo_curl_headers INTERFACE ${_curl_includes})
list(APPEND CARTAVO_DATA_SOURCES
  network/CurlLibrary.cpp
  network/FailureMessage.cpp
  network/HttpClient.cpp
  network/HttpDefaults.cpp
  network/HttpRequestLog.cpp
  network/HttpResponse.cpp
  network/LogExcerpt.cpp
  network/RateLimitPause.cpp
  network/UrlEncoding.cpp)
list(APPEND CARTAVO_DATA_LIBS cartavo_curl_headers)
