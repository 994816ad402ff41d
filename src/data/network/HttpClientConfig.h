#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace cartavo::data {

/// How an HttpClient is set up. Left as constructed, a client has no time limits and logs
/// nothing; installAppDefaults (HttpDefaults.h) gives it the app's settings.
struct HttpClientConfig {
    /// Name look-up, TCP connection and TLS handshake.
    std::optional<std::chrono::milliseconds> connectTimeout;
    /// The whole exchange, from the start to the last byte of the answer.
    std::optional<std::chrono::milliseconds> requestTimeout;
    /// The longest time in which no byte moves in either direction.
    std::optional<std::chrono::milliseconds> socketTimeout;
    /// Answers whose body (after content decoding) grows past this are cut off with
    /// HttpBodyTooLargeException, so a broken or hostile server cannot fill the memory.
    std::size_t maxBodyBytes = std::size_t{16} * 1024 * 1024;
    /// Sends "Accept: application/json" with every request that sets no Accept of its own.
    bool acceptJson = false;
    /// Request logging through the debug log (which must be on as well).
    bool logging = false;
    /// Requests to a host that ends with one of these (an exact, case-sensitive suffix test) are
    /// never logged: their addresses carry keys.
    std::vector<std::string> neverLoggedHosts;
    /// Lower-case header names whose values the log shows as "***".
    std::vector<std::string> secretHeaders;
    /// A PEM file of certificate authorities trusted instead of the system's; empty for the
    /// system's store. Peer and host name are verified either way.
    std::string caFile;
    /// Idle connection caches kept for reuse; each holds the open connections of the exchanges
    /// that last used it.
    std::size_t idleConnectionSets = 8;
    /// The libcurl the first exchange loads: a file name the dynamic linker looks up, or a path.
    std::string curlLibrary = "libcurl.so.4";
};

}  // namespace cartavo::data
