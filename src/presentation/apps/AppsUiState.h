#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "domain/model/Enums.h"
#include "domain/model/HalvexApp.h"
#include "domain/repository/AppActions.h"
#include "domain/repository/AppsLoad.h"

namespace cartavo::presentation {

/// The one action a row of the maker's apps offers.
enum class AppAction : uint8_t {
    /// Installed: launch it.
    Open,
    /// Not installed and downloadable: download its package, after confirmation.
    Install,
    /// This app's newer release is downloadable: download it, after confirmation.
    Update,
    /// Open the app's web page.
    View,
};

enum class AppsStatus : uint8_t { Loading, Ready, Failed };

}  // namespace cartavo::presentation

template <>
struct cartavo::domain::EnumTraits<cartavo::presentation::AppAction> {
    static constexpr std::array<std::string_view, 4> names{"Open", "Install", "Update", "View"};
};
template <>
struct cartavo::domain::EnumTraits<cartavo::presentation::AppsStatus> {
    static constexpr std::array<std::string_view, 3> names{"Loading", "Ready", "Failed"};
};

namespace cartavo::presentation {

struct AppRow {
    domain::HalvexApp app;
    /// None: the row has no button.
    std::optional<AppAction> action;
    bool isThisApp = false;

    bool operator==(const AppRow&) const = default;
};

/// No app on the device took a link.
struct AppsNoticeNoBrowser {
    bool operator==(const AppsNoticeNoBrowser&) const = default;
};
/// Launching that app failed.
struct AppsNoticeCannotOpen {
    domain::HalvexApp app;
    bool operator==(const AppsNoticeCannotOpen&) const = default;
};
using AppsNotice = std::variant<AppsNoticeNoBrowser, AppsNoticeCannotOpen>;

struct AppsUiState {
    AppsStatus status = AppsStatus::Loading;
    std::vector<AppRow> rows;
    /// Why loading failed, while the status is Failed.
    std::optional<domain::AppsProblem> problem;
    /// The row whose download waits for the user's confirmation.
    std::optional<AppRow> confirming;
    /// Shown until dismissed.
    std::optional<AppsNotice> notice;

    [[nodiscard]] bool isEmpty() const noexcept {
        return status == AppsStatus::Ready && rows.empty();
    }

    bool operator==(const AppsUiState&) const = default;
};

/// The rows of the listed apps, in list order, each with the action the device allows: this
/// app gets Update only when a newer downloadable release exists, any other app Open when
/// installed, else Install when downloadable; otherwise View when there is a page, else none.
/// Asks the device whether each app is installed.
[[nodiscard]] std::vector<AppRow> appRows(const std::vector<domain::HalvexApp>& apps,
                                          const domain::AppActions& device);

}  // namespace cartavo::presentation
