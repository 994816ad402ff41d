#include "data/network/HttpDefaults.h"

#include <string>

#include "BuildKonfig.h"

namespace cartavo::data {

void installAppDefaults(HttpClientConfig& config, bool httpLogging) {
    config.acceptJson = true;
    config.connectTimeout = DEFAULT_CONNECT_TIMEOUT;
    config.requestTimeout = DEFAULT_REQUEST_TIMEOUT;
    config.socketTimeout = DEFAULT_SOCKET_TIMEOUT;
    config.secretHeaders.assign(SECRET_HEADERS.begin(), SECRET_HEADERS.end());
    config.neverLoggedHosts.assign(NEVER_LOGGED_HOSTS.begin(), NEVER_LOGGED_HOSTS.end());
    if (httpLogging) config.logging = true;
}

std::unique_ptr<HttpClient> createHttpClient(
    const std::function<void(HttpClientConfig&)>& configure) {
    HttpClientConfig config;
    if (configure) configure(config);
    return std::make_unique<HttpClient>(std::move(config));
}

std::unique_ptr<HttpClient> defaultHttpClient(
    const std::function<void(HttpClientConfig&)>& configure) {
    return createHttpClient([&](HttpClientConfig& config) {
        installAppDefaults(config, BuildKonfig::HTTP_LOGGING);
        if (configure) configure(config);
    });
}

}  // namespace cartavo::data
