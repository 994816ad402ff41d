/*
 * Turns settings, language and the state of the API keys into values that emit a signal only when
 * they really change, and ties background pricing to the application's state. The constructor
 * reads the current values first and then subscribes on the main dispatcher, so later changes
 * arrive there one by one. Application state changes start or cancel the pricing run and ask for
 * the keys again.
 */
#include "presentation/AppRoot.h"

#include <QGuiApplication>

#include "domain/model/Enums.h"
#include "domain/model/Market.h"
#include "presentation/i18n/LanguageFollower.h"
#include "presentation/keynotice/ApiKeysMessage.h"
#include "util/concurrent/Dispatchers.h"

namespace cartavo::presentation {
namespace {

QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

AppRoot::AppRoot(Parts parts, QObject* parent)
    : QObject(parent),
      parts_(std::move(parts)),
      keysStatus_(parts_.keys.status().value()),
      scope_(util::TaskScope::supervisor(util::Dispatchers::io())) {
    domain::SettingsRepository& settings = parts_.settings;
    parts_.appearance.setThemeMode(settings.currentThemeMode());
    market_ = qt(domain::nameOf(settings.currentMarket()));
    language_ = followLanguage(*this, [this](const i18n::AppStrings&) { showKeys(); });

    util::MainDispatcher& main = parts_.main;
    themeModes_ = settings.observeThemeMode().subscribe(
        main, [this](domain::ThemeMode mode) { parts_.appearance.setThemeMode(mode); });
    // The first value applies the language that start-up applied already, which changes nothing.
    languages_ = settings.observeAppLanguage().subscribe(main, [](domain::AppLanguage language) {
        i18n::Strings::instance().useLanguage(language);
    });
    markets_ = settings.observeMarket().subscribe(
        main, [this](domain::Market market) { showMarket(market); });
    keyStatus_ =
        parts_.keys.status().flow().subscribe(main, [this](const domain::ApiKeysStatus& status) {
            // Kept because a change of language builds the message again from the last status.
            keysStatus_ = status;
            showKeys();
        });
}

AppRoot::~AppRoot() {
    // The callbacks capture this, so the subscriptions are cancelled while the members they use
    // still exist.
    keyStatus_.cancel();
    markets_.cancel();
    languages_.cancel();
    themeModes_.cancel();
    scope_.cancel();
}

NavigatorModel* AppRoot::navigator() {
    // Made on the first call and owned by this object as its Qt parent; later calls return the
    // same model.
    if (navigatorModel_ == nullptr) navigatorModel_ = new NavigatorModel(parts_.navigator(), this);
    return navigatorModel_;
}

void AppRoot::retryKeys() {
    parts_.keys.retryNow();
}

void AppRoot::followApplicationState() {
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            &AppRoot::setApplicationState);
    // The signal reports changes only, so the state already reached is passed on by hand.
    setApplicationState(QGuiApplication::applicationState());
}

void AppRoot::setApplicationState(Qt::ApplicationState state) {
    const bool resumed = state == Qt::ApplicationActive;
    // Inactive counts as started but not resumed: going from active to inactive and back leaves
    // pricing running, yet asks for the keys again. Hidden or suspended ends the run.
    const bool started = resumed || state == Qt::ApplicationInactive;
    if (resumed && !resumed_) parts_.keys.retryNow();
    resumed_ = resumed;
    if (started && !started_) {
        startPricing();
    } else if (!started && started_) {
        // Cooperative: the run ends at its next blocking point.
        pricing_.cancel();
    }
    started_ = started;
}

void AppRoot::startPricing() {
    if (!parts_.keepPricing) return;
    // The run cancelled last may still be ending; the new one waits for it.
    pricing_ = scope_.launch([this, previous = pricing_] {
        previous.join();
        parts_.keepPricing();
    });
}

void AppRoot::showMarket(domain::Market market) {
    const QString name = qt(domain::nameOf(market));
    // The subscription may deliver the market the constructor already set; that emits nothing.
    if (name == market_) return;
    market_ = name;
    Q_EMIT marketChanged();
}

void AppRoot::showKeys() {
    const auto message = apiKeysMessage(keysStatus_, i18n::Strings::instance().current());
    const auto* unavailable = std::get_if<domain::Unavailable>(&keysStatus_);
    const QString text = message ? QString::fromStdString(*message) : QString();
    const bool retrying = unavailable != nullptr && unavailable->retrying;
    // Text and retrying share one signal, so either one differing is enough to emit it. No message
    // is held as an empty text.
    if (text == keysMessage_ && retrying == keysRetrying_) return;
    keysMessage_ = text;
    keysRetrying_ = retrying;
    Q_EMIT keysChanged();
}

}  // namespace cartavo::presentation
