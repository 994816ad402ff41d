#include "presentation/recent/RecentScansViewModel.h"

#include <exception>

#include "i18n/Strings.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/SystemTime.h"

namespace cartavo::presentation {

RecentScansViewModel::RecentScansViewModel(
    const domain::ObserveRecentScansUseCase& observeRecentScans,
    domain::DeleteScannedGameUseCase deleteScannedGame, util::MainDispatcher& main,
    const util::TimeSource& time, const util::TimeZoneProvider& timeZone, QObject* parent)
    : QObject(parent),
      deleteScannedGame_(deleteScannedGame),
      main_(main),
      scans_(observeRecentScans.invoke().map([](const std::vector<domain::RecentScan>& scans) {
          return std::optional<std::vector<domain::RecentScan>>(scans);
      }),
             time, std::nullopt),
      model_(time, timeZone, this),
      scope_(util::TaskScope::supervisor(util::Dispatchers::io())) {}

RecentScansViewModel::~RecentScansViewModel() {
    shown_.cancel();
    scope_.cancel();
}

void RecentScansViewModel::setObserved(bool observed) {
    if (observed == observed_) return;
    observed_ = observed;
    if (observed) {
        shown_ = scans_.flow().subscribe(
            main_, [this](const std::optional<std::vector<domain::RecentScan>>& scans) {
                if (!scans) return;
                model_.setScans(*scans);
                if (!loaded_) {
                    loaded_ = true;
                    Q_EMIT loadingChanged();
                }
            });
    } else {
        shown_.cancel();
    }
    Q_EMIT observedChanged();
}

void RecentScansViewModel::remove(qint64 scannedGameId) {
    scope_.launch([this, id = static_cast<int64_t>(scannedGameId)] {
        try {
            deleteScannedGame_.invoke(id);
        } catch (const std::exception&) {
            scope_.launch(main_, [this] {
                const auto text = i18n::Strings::instance().current().scan().deleteScanFailed();
                message_ = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
                Q_EMIT messageChanged();
            });
        }
    });
}

void RecentScansViewModel::setMarketName(const QString& market) {
    if (market == market_) return;
    market_ = market;
    model_.setMarket(domain::fromName<domain::Market>(market.toStdString()));
    Q_EMIT textsChanged();
}

void RecentScansViewModel::setLanguage(const QString& language) {
    if (language == language_) return;
    language_ = language;
    model_.textsChanged();
    Q_EMIT textsChanged();
}

void RecentScansViewModel::messageShown() {
    if (message_.isEmpty()) return;
    message_.clear();
    Q_EMIT messageChanged();
}

}  // namespace cartavo::presentation
