#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "domain/model/AppRelease.h"

namespace cartavo::domain {

/// What the maker's apps list and the update prompts need of this installation, and their only
/// ways out of the app: launching another app and opening a link.
///
/// Threads: every member is called on the UI thread and returns at once; none throws.
class AppActions {
public:
    virtual ~AppActions() = default;

    /// Whether this platform installs an app package straight from a download link.
    [[nodiscard]] virtual bool canDownload() const = 0;
    /// This app's identifier as the maker's list writes it.
    [[nodiscard]] virtual std::string ownId() const = 0;
    /// This installation's version code.
    [[nodiscard]] virtual int32_t ownVersionCode() const = 0;
    /// Whose version fields of the list apply here; none when this installation takes no update
    /// offers from the list.
    [[nodiscard]] virtual std::optional<AppRelease> updatedBy() const = 0;
    /// Whether the app with that list identifier is installed on this device.
    [[nodiscard]] virtual bool isInstalled(std::string_view id) const = 0;
    /// Launches that installed app; false when it was not launched.
    virtual bool open(std::string_view id) = 0;
    /// Hands a link to the system to be opened; false when it was refused or nothing could take
    /// it.
    virtual bool openLink(std::string_view url) = 0;
};

}  // namespace cartavo::domain
