#pragma once

#include <string>
#include <string_view>

namespace cartavo::presentation {

/// The installed version as the about page shows it.
struct AppVersion {
    /// The version name shown to users; empty when there is none.
    std::string name;
    /// The build number; empty when there is none.
    std::string build;

    /// The version line: the name, with the build in brackets when it differs; the build alone
    /// without a name; `unknown` when both are blank. Texts are shown and compared as they are.
    [[nodiscard]] std::string label(std::string_view unknown) const;

    bool operator==(const AppVersion&) const = default;
};

/// This build's version: its version name and its integer build code.
[[nodiscard]] AppVersion rememberAppVersion();

}  // namespace cartavo::presentation
