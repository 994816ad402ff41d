#include "presentation/apps/AppsUiState.h"

namespace cartavo::presentation {

namespace {

std::optional<AppAction> viewAction(const domain::HalvexApp& app) {
    if (app.pageUrl) return AppAction::View;
    return std::nullopt;
}

std::optional<AppAction> actionFor(const domain::HalvexApp& app, bool isThisApp,
                                   const domain::AppActions& device) {
    if (isThisApp) {
        if (device.canDownload() && app.downloadUrl && app.versionCode > device.ownVersionCode()) {
            return AppAction::Update;
        }
        return viewAction(app);
    }
    if (device.isInstalled(app.id)) return AppAction::Open;
    if (device.canDownload() && app.downloadUrl) return AppAction::Install;
    return viewAction(app);
}

}  // namespace

std::vector<AppRow> appRows(const std::vector<domain::HalvexApp>& apps,
                            const domain::AppActions& device) {
    std::vector<AppRow> rows;
    const std::string ownId = device.ownId();
    for (const domain::HalvexApp& app : apps) {
        if (!app.listed) continue;
        const bool isThisApp = app.isApp(ownId);
        rows.push_back(AppRow{app, actionFor(app, isThisApp, device), isThisApp});
    }
    return rows;
}

}  // namespace cartavo::presentation
