#include "presentation/apps/AppsViewModel.h"

#include <utility>

#include "i18n/Strings.h"

namespace cartavo::presentation {

namespace {

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const i18n::ScreenStrings& screens() {
    return i18n::Strings::instance().current().screens();
}

}  // namespace

AppsViewModel::AppsViewModel(domain::HalvexAppsRepository& apps, domain::AppActions& device,
                             util::MainDispatcher& main, QObject* parent)
    : QObject(parent), apps_(apps), device_(device), main_(main) {
    if (auto cached = apps_.cached()) {
        state_ = AppsUiState{.status = AppsStatus::Ready, .rows = appRows(*cached, device_)};
    }
    load();
}

AppsViewModel::~AppsViewModel() = default;

void AppsViewModel::setState(AppsUiState next) {
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT stateChanged();
}

void AppsViewModel::load() {
    loading_ = true;
    scope_.launch([this] {
        domain::AppsLoad result = apps_.load();
        scope_.launch(main_, [this, result = std::move(result)] { finish(result); });
    });
}

void AppsViewModel::finish(const domain::AppsLoad& result) {
    loading_ = false;
    AppsUiState next = state_;
    if (const auto* loaded = std::get_if<domain::AppsLoaded>(&result)) {
        next.status = AppsStatus::Ready;
        next.rows = appRows(loaded->apps, device_);
        next.problem = std::nullopt;
    } else if (state_.status != AppsStatus::Ready) {
        next.status = AppsStatus::Failed;
        next.problem = std::get<domain::AppsLoadFailed>(result).problem;
    }
    setState(std::move(next));
}

void AppsViewModel::retry() {
    if (loading_) return;
    AppsUiState next = state_;
    next.status = AppsStatus::Loading;
    next.problem = std::nullopt;
    setState(std::move(next));
    load();
}

void AppsViewModel::onResume() {
    std::vector<domain::HalvexApp> shown;
    shown.reserve(state_.rows.size());
    for (const AppRow& row : state_.rows) shown.push_back(row.app);
    AppsUiState next = state_;
    next.rows = appRows(shown, device_);
    setState(std::move(next));
}

void AppsViewModel::act(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= state_.rows.size()) return;
    const AppRow row = state_.rows[static_cast<std::size_t>(index)];
    if (!row.action) return;
    switch (*row.action) {
        case AppAction::Open:
            if (!device_.open(row.app.id)) {
                AppsUiState next = state_;
                next.notice = AppsNoticeCannotOpen{row.app};
                setState(std::move(next));
            }
            break;
        case AppAction::Install:
        case AppAction::Update: {
            AppsUiState next = state_;
            next.confirming = row;
            setState(std::move(next));
            break;
        }
        case AppAction::View: openUrl(row.app.pageUrl); break;
    }
}

void AppsViewModel::confirmDownload() {
    if (!state_.confirming) return;
    const std::optional<std::string> url = state_.confirming->app.downloadUrl;
    AppsUiState next = state_;
    next.confirming = std::nullopt;
    setState(std::move(next));
    openUrl(url);
}

void AppsViewModel::dismiss() {
    AppsUiState next = state_;
    next.confirming = std::nullopt;
    next.notice = std::nullopt;
    setState(std::move(next));
}

void AppsViewModel::showPage(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= state_.rows.size()) return;
    const domain::HalvexApp& app = state_.rows[static_cast<std::size_t>(index)].app;
    openUrl(app.pageUrl ? app.pageUrl : app.downloadUrl);
}

void AppsViewModel::openUrl(const std::optional<std::string>& url) {
    if (!url) return;
    if (device_.openLink(*url)) return;
    AppsUiState next = state_;
    next.notice = AppsNoticeNoBrowser{};
    setState(std::move(next));
}

QString AppsViewModel::status() const {
    return qs(domain::nameOf(state_.status));
}

QString AppsViewModel::problem() const {
    return state_.problem ? qs(domain::nameOf(*state_.problem)) : QString();
}

QList<AppEntry> AppsViewModel::rows() const {
    QList<AppEntry> list;
    for (std::size_t i = 0; i < state_.rows.size(); ++i) {
        const AppRow& row = state_.rows[i];
        // Identifiers of the maker's list need not be unique: the index keeps keys apart.
        list.append(AppEntry{.key = qs(row.app.id) + QLatin1Char('#') + QString::number(i),
                             .id = qs(row.app.id),
                             .title = qs(row.app.title),
                             .version = row.app.version ? qs(*row.app.version) : QString(),
                             .hasVersion = row.app.version.has_value(),
                             .iconUrl = row.app.iconUrl ? qs(*row.app.iconUrl) : QString(),
                             .action = row.action ? qs(domain::nameOf(*row.action)) : QString()});
    }
    return list;
}

QString AppsViewModel::confirmingTitle() const {
    return state_.confirming ? qs(state_.confirming->app.title) : QString();
}

bool AppsViewModel::confirmingUpdate() const noexcept {
    return state_.confirming && state_.confirming->action == AppAction::Update;
}

QString AppsViewModel::notice() const {
    if (!state_.notice) return {};
    return std::holds_alternative<AppsNoticeNoBrowser>(*state_.notice)
               ? QStringLiteral("NoBrowser")
               : QStringLiteral("CannotOpen");
}

QString AppsViewModel::appVersionText(const QString& version, const QString& /*language*/) const {
    return qs(screens().appVersion(version.toStdString()));
}

QString AppsViewModel::openPageText(const QString& title, const QString& /*language*/) const {
    return qs(screens().openPageOf(title.toStdString()));
}

QString AppsViewModel::confirmText(const QString& /*language*/) const {
    if (!state_.confirming) return {};
    const std::string& title = state_.confirming->app.title;
    return qs(confirmingUpdate() ? screens().downloadUpdateQuestion(title)
                                 : screens().downloadQuestion(title));
}

QString AppsViewModel::noticeText(const QString& /*language*/) const {
    if (!state_.notice) return {};
    if (const auto* cannot = std::get_if<AppsNoticeCannotOpen>(&*state_.notice)) {
        return qs(screens().cannotOpen(cannot->app.title));
    }
    return qs(screens().noBrowser());
}

}  // namespace cartavo::presentation
