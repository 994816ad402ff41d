#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string_view>

#include "data/network/HttpClient.h"
#include "data/network/HttpClientConfig.h"

namespace cartavo::data {

/// The limits of every request unless a request sets its own.
inline constexpr std::chrono::milliseconds DEFAULT_CONNECT_TIMEOUT{10000};
inline constexpr std::chrono::milliseconds DEFAULT_REQUEST_TIMEOUT{20000};
inline constexpr std::chrono::milliseconds DEFAULT_SOCKET_TIMEOUT{20000};

/// The hosts whose addresses carry keys ("t" for the price guide, "key" for the backend's
/// account and secure-token services); requests to them, and to any host ending with one of
/// them, are never logged.
inline constexpr std::string_view PRICECHARTING_HOST = "pricecharting.com";
inline constexpr std::string_view FIREBASE_ACCOUNT_HOST = "identitytoolkit.googleapis.com";
inline constexpr std::string_view FIREBASE_TOKEN_HOST = "securetoken.googleapis.com";
inline constexpr std::array<std::string_view, 3> NEVER_LOGGED_HOSTS{
    PRICECHARTING_HOST, FIREBASE_ACCOUNT_HOST, FIREBASE_TOKEN_HOST};

/// Header names (lower case) whose values the request log shows as "***".
inline constexpr std::array<std::string_view, 3> SECRET_HEADERS{"authorization", "x-goog-api-key",
                                                                "client-id"};

/// The app's settings of an HTTP client, in this order: JSON content negotiation, the three
/// time-outs, and request logging only when `httpLogging` is on.
void installAppDefaults(HttpClientConfig& config, bool httpLogging);

/// A client on libcurl with `configure` applied to a fresh configuration.
[[nodiscard]] std::unique_ptr<HttpClient> createHttpClient(
    const std::function<void(HttpClientConfig&)>& configure);

/// The configured client of the app: installAppDefaults with the build's HTTP-logging switch,
/// then `configure`, which may add to the defaults or override them. The composition root makes
/// one and hands it to every service client.
[[nodiscard]] std::unique_ptr<HttpClient> defaultHttpClient(
    const std::function<void(HttpClientConfig&)>& configure = {});

}  // namespace cartavo::data
