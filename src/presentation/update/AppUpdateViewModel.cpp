#include "presentation/update/AppUpdateViewModel.h"

#include <QVariantMap>
#include <utility>
#include <variant>

#include "i18n/Strings.h"

namespace cartavo::presentation {

AppUpdateViewModel::AppUpdateViewModel(domain::HalvexAppsRepository& apps,
                                       domain::AppActions& device, util::MainDispatcher& main,
                                       QObject* parent)
    : QObject(parent), apps_(apps), device_(device), main_(main) {}

AppUpdateViewModel::~AppUpdateViewModel() = default;

void AppUpdateViewModel::check() {
    if (checked_) return;
    checked_ = true;
    const std::optional<domain::AppRelease> release = device_.updatedBy();
    if (!release) return;
    scope_.launch([this, release = *release] {
        domain::AppsLoad result = apps_.load();
        auto* loaded = std::get_if<domain::AppsLoaded>(&result);
        if (loaded == nullptr) return;
        scope_.launch(main_, [this, release, list = std::move(loaded->apps)] {
            AppUpdateUiState next = state_;
            next.offer =
                domain::findUpdate(list, device_.ownId(), device_.ownVersionCode(), release);
            setState(std::move(next));
        });
    });
}

void AppUpdateViewModel::setState(AppUpdateUiState next) {
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT stateChanged();
}

void AppUpdateViewModel::update() {
    if (!state_.offer) return;
    const bool handed = device_.openLink(state_.offer->url);
    AppUpdateUiState next = state_;
    next.noBrowser = !handed;
    setState(std::move(next));
}

void AppUpdateViewModel::later() {
    if (!state_.offer || state_.offer->required) return;
    setState(AppUpdateUiState{});
}

QString AppUpdateViewModel::bannerText(const QString& /*language*/) const {
    std::optional<std::string_view> version;
    if (state_.offer && state_.offer->version) version = *state_.offer->version;
    return QString::fromStdString(
        i18n::Strings::instance().current().screens().updateAvailable(version));
}

QVariant AppUpdateViewModel::offer() const {
    if (!state_.offer) return {};
    return QVariantMap{
        {"version", QString::fromStdString(state_.offer->version.value_or(""))},
        {"hasVersion", state_.offer->version.has_value()},
        {"required", state_.offer->required},
    };
}

}  // namespace cartavo::presentation
