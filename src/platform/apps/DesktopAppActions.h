#pragma once

#include <QUrl>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "domain/repository/AppActions.h"

namespace cartavo::platform {

/// The device actions of the desktop build. It has no store and installs nothing: no app counts
/// as installed, none is launched, and downloads are never offered; a link goes to the desktop's
/// browser, https links only. Updates are offered from the list's iOS fields, the channel of a
/// build without packages.
///
/// Made once for the process; never changes afterwards. UI thread.
class DesktopAppActions final : public domain::AppActions {
public:
    /// This app's identifier in the maker's list.
    static constexpr std::string_view OWN_ID = "com.halvex.cartavo";

    /// Hands a link to the system; true when something took it.
    using LinkOpener = std::function<bool(const QUrl&)>;

    /// `buildCode` is this build's integer code; without one the installation takes no update
    /// offers, so an unreadable build number can never demand an update. `opener` defaults to
    /// the desktop's URL handling (QDesktopServices), which fails when no program takes the link.
    explicit DesktopAppActions(std::optional<int32_t> buildCode, LinkOpener opener = {});

    /// A build number read as a whole base-10 32-bit integer ("27", "+5", "-3"); none for any
    /// other text ("1.0.3", "", a number out of range).
    [[nodiscard]] static std::optional<int32_t> parseBuildCode(std::string_view text) noexcept;

    [[nodiscard]] bool canDownload() const override { return false; }
    [[nodiscard]] std::string ownId() const override { return std::string(OWN_ID); }
    [[nodiscard]] int32_t ownVersionCode() const override { return buildCode_.value_or(0); }
    [[nodiscard]] std::optional<domain::AppRelease> updatedBy() const override;
    [[nodiscard]] bool isInstalled(std::string_view /*id*/) const override { return false; }
    bool open(std::string_view /*id*/) override { return false; }
    /// False, and nothing is opened, for a text that is not an absolute https address with a
    /// host; otherwise what the opener reports.
    bool openLink(std::string_view url) override;

private:
    std::optional<int32_t> buildCode_;
    LinkOpener opener_;
};

}  // namespace cartavo::platform
