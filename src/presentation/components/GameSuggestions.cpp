#include "presentation/components/GameSuggestions.h"

#include <QQmlEngine>

#include "domain/model/Market.h"
#include "presentation/ScreenRegistry.h"
#include "presentation/components/ComponentServices.h"
#include "presentation/components/DisplayTexts.h"
#include "util/concurrent/Delay.h"
#include "util/concurrent/Dispatchers.h"

namespace cartavo::presentation {
namespace {

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

GameSuggestions::GameSuggestions(QObject* parent)
    : QObject(parent), scope_(util::TaskScope::supervisor(util::Dispatchers::io())) {}

GameSuggestions::GameSuggestions(util::MainDispatcher& main, const util::TimeSource& time,
                                 QObject* parent)
    : QObject(parent),
      main_(&main),
      time_(&time),
      scope_(util::TaskScope::supervisor(util::Dispatchers::io())) {}

GameSuggestions::~GameSuggestions() = default;

void GameSuggestions::componentComplete() {
    if (main_ != nullptr) return;
    const auto services = ScreenRegistry::of(qmlEngine(this)).services<ComponentServices>();
    main_ = &services->mainDispatcher();
    time_ = &services->timeSource();
    restart();
}

void GameSuggestions::setSource(SuggestionSource* source) {
    if (source_ == source) return;
    source_ = source;
    Q_EMIT sourceChanged();
    restart();
}

void GameSuggestions::setTitle(const QString& title) {
    if (title_ == title) return;
    title_ = title;
    Q_EMIT titleChanged();
    restart();
}

void GameSuggestions::setPicked(const QString& picked) {
    if (picked_ == picked) return;
    // Read when a run starts: choosing a suggestion sets it just before the title.
    picked_ = picked;
    Q_EMIT pickedChanged();
}

void GameSuggestions::setMarket(const QString& market) {
    if (market_ == market) return;
    market_ = market;
    Q_EMIT marketChanged();
    if (!rows_.empty()) Q_EMIT rowsChanged();
}

QList<GameSuggestion> GameSuggestions::rows() const {
    const domain::Market market = domain::fromName<domain::Market>(market_.toStdString());
    QList<GameSuggestion> out;
    for (const domain::LookupResult& row : rows_) {
        out.append(GameSuggestion{
            .title = qt(row.title),
            .platformName = qt(row.platformName),
            .label = qt(row.title + " \u00B7 " + shortConsoleName(row.platformName, market))});
    }
    return out;
}

void GameSuggestions::clear() {
    show({});
}

void GameSuggestions::restart() {
    job_.cancel();
    const uint64_t run = ++run_;
    const SuggestionSource* source = source_.data();
    if (main_ == nullptr || source == nullptr) return;

    const bool isPicked = !picked_.isEmpty() && picked_ == title_;
    if (title_.trimmed().size() < MIN_TITLE_LENGTH || isPicked) {
        show({});
        return;
    }
    std::shared_ptr<const SuggestionSource::LookUp> lookUp = source->lookUp();
    job_ = scope_.launch([lookUp = std::move(lookUp), title = title_.toStdString(), run,
                          &time = *time_, &main = *main_, self = QPointer(this)] {
        util::delay(time, QUIET_TIME);
        std::vector<domain::LookupResult> found = (*lookUp)(title);
        if (found.size() > MAX_ROWS) found.resize(MAX_ROWS);
        main.post([self, run, found = std::move(found)]() mutable {
            // A newer title started a run meanwhile: this answer is stale.
            GameSuggestions* target = self.data();
            if (target != nullptr && target->run_ == run) target->show(std::move(found));
        });
    });
}

void GameSuggestions::show(std::vector<domain::LookupResult> rows) {
    if (rows == rows_) return;
    rows_ = std::move(rows);
    Q_EMIT rowsChanged();
}

}  // namespace cartavo::presentation
