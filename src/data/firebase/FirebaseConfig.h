#pragma once

#include <string>

namespace cartavo::data {

/// The backend project of a build: its identifier and its web API key (a secret of the build:
/// the text form does not show it).
struct FirebaseConfig {
    std::string projectId;
    std::string apiKey;

    /// Neither field is blank. Only then is there a backend to fetch keys from.
    [[nodiscard]] bool isSetUp() const noexcept;

    bool operator==(const FirebaseConfig&) const = default;
};

/// "FirebaseConfig(projectId=cartavo-app, apiKey=set)".
[[nodiscard]] std::string toString(const FirebaseConfig& config);

}  // namespace cartavo::data
