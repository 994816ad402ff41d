# HTTP client over libcurl, its app defaults and failure texts, the rate-limit pause, and the
# network-availability interface the platform implements.
find_package(CURL REQUIRED)
list(APPEND CARTAVO_DATA_SOURCES
  network/FailureMessage.cpp
  network/HttpClient.cpp
  network/HttpDefaults.cpp
  network/HttpRequestLog.cpp
  network/HttpResponse.cpp
  network/LogExcerpt.cpp
  network/RateLimitPause.cpp
  network/UrlEncoding.cpp)
list(APPEND CARTAVO_DATA_LIBS CURL::libcurl)
