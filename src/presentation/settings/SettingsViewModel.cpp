#include "presentation/settings/SettingsViewModel.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "domain/model/Enums.h"
#include "domain/model/GeminiModel.h"
#include "domain/model/OpenVlmModel.h"
#include "domain/recognition/RecognitionProvider.h"
#include "i18n/Strings.h"
#include "presentation/settings/RecognitionProviderLabel.h"
#include "util/concurrent/Cancelled.h"
#include "util/concurrent/Dispatchers.h"

namespace cartavo::presentation {

namespace {

using domain::OnDeviceModelState;
using domain::RecognitionProvider;

QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

template <std::size_t N>
QStringList listOf(const std::array<std::string_view, N>& ids) {
    QStringList list;
    for (std::string_view id : ids) list.append(qt(id));
    return list;
}

}  // namespace

std::vector<std::string> availableProviders(OnDeviceModelState state) {
    std::vector<std::string> providers;
    for (std::string_view id : RecognitionProvider::supported) {
        if (state == OnDeviceModelState::NONE && id == RecognitionProvider::ON_DEVICE) continue;
        providers.emplace_back(id);
    }
    return providers;
}

std::string effectiveProvider(std::string_view provider, OnDeviceModelState state) {
    if (provider == RecognitionProvider::ON_DEVICE && state == OnDeviceModelState::NONE) {
        return std::string(RecognitionProvider::FREE);
    }
    return std::string(provider);
}

SettingsViewModel::SettingsViewModel(domain::SettingsRepository& settings,
                                     domain::SelectMarketUseCase selectMarket,
                                     domain::CrashReportingUseCase crashReporting,
                                     domain::OnDeviceModelStatus& onDeviceModel,
                                     util::MainDispatcher& main, QObject* parent)
    : QObject(parent),
      settings_(settings),
      selectMarket_(std::move(selectMarket)),
      crashReporting_(std::move(crashReporting)),
      onDeviceModel_(onDeviceModel),
      main_(main),
      market_(settings.currentMarket()),
      themeMode_(settings.currentThemeMode()),
      language_(settings.currentAppLanguage()),
      provider_(settings.currentRecognitionProvider()),
      model_(settings.currentGeminiModel()),
      openVlmModel_(settings.currentOpenVlmModel()),
      crashReportingChoice_(settings.currentCrashReporting()),
      scope_(util::TaskScope::supervisor(util::Dispatchers::io())) {
    refresh();
    auto follow = [this](auto flow, auto& field) {
        subscriptions_.push_back(flow.subscribe(main_, [this, &field](const auto& value) {
            field = value;
            refresh();
        }));
    };
    follow(settings_.observeMarket(), market_);
    follow(settings_.observeThemeMode(), themeMode_);
    follow(settings_.observeAppLanguage(), language_);
    follow(settings_.observeCrashReporting(), crashReportingChoice_);
    follow(settings_.observeRecognitionProvider(), provider_);
    follow(settings_.observeGeminiModel(), model_);
    follow(settings_.observeOpenVlmModel(), openVlmModel_);
    scope_.launch([this] {
        // Not reported: a device whose engine cannot tell has none to offer.
        const OnDeviceModelState state =
            util::orFallback([this] { return onDeviceModel_.state(); }, OnDeviceModelState::NONE);
        scope_.launch(main_, [this, state] {
            onDevice_ = state;
            refresh();
        });
    });
}

SettingsViewModel::~SettingsViewModel() {
    subscriptions_.clear();
    scope_.cancel();
}

void SettingsViewModel::refresh() {
    SettingsUiState next{
        .selectedMarket = market_,
        .selectedThemeMode = themeMode_,
        .selectedLanguage = language_,
        .selectedProvider = effectiveProvider(provider_, onDevice_),
        .selectedModel = model_,
        .selectedOpenVlmModel = openVlmModel_,
        .crashReporting = crashReportingChoice_,
        .chooseRecognition = settings_.canChooseRecognition(),
        .onDeviceModel = onDevice_,
        .availableProviders = availableProviders(onDevice_),
    };
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT stateChanged();
}

void SettingsViewModel::selectThemeMode(domain::ThemeMode mode) {
    settings_.setThemeMode(mode);
}

void SettingsViewModel::selectLanguage(domain::AppLanguage language) {
    settings_.setAppLanguage(language);
}

void SettingsViewModel::selectMarket(domain::Market market) {
    selectMarket_.invoke(market);
}

void SettingsViewModel::selectProvider(const QString& provider) {
    if (!settings_.canChooseRecognition()) return;
    const std::string id = provider.toStdString();
    // Against every supported provider, not only the offered ones.
    if (!contains(RecognitionProvider::supported, id)) return;
    settings_.setRecognitionProvider(id);
}

void SettingsViewModel::selectModel(const QString& model) {
    const std::string id = model.toStdString();
    if (contains(domain::GeminiModel::supported, id)) settings_.setGeminiModel(id);
}

void SettingsViewModel::selectOpenVlmModel(const QString& model) {
    const std::string id = model.toStdString();
    if (contains(domain::OpenVlmModel::supported, id)) settings_.setOpenVlmModel(id);
}

void SettingsViewModel::setCrashReporting(bool enabled) {
    crashReporting_.invoke(enabled);
}

void SettingsViewModel::selectThemeMode(const QString& mode) {
    if (auto entry = domain::entryNamed<domain::ThemeMode>(mode.toStdString())) {
        selectThemeMode(*entry);
    }
}

void SettingsViewModel::selectLanguage(const QString& language) {
    if (auto entry = domain::entryNamed<domain::AppLanguage>(language.toStdString())) {
        selectLanguage(*entry);
    }
}

void SettingsViewModel::selectMarket(const QString& market) {
    if (auto entry = domain::entryNamed<domain::Market>(market.toStdString())) {
        selectMarket(*entry);
    }
}

QString SettingsViewModel::providerLabel(const QString& provider) const {
    return QString::fromStdString(recognitionProviderLabel(provider.toStdString()));
}

QString SettingsViewModel::languageLabel(const QString& language) const {
    const auto entry = domain::entryNamed<domain::AppLanguage>(language.toStdString());
    if (!entry) return language;
    return QString::fromStdString(
        i18n::Strings::instance().current().common().languageName(*entry));
}

QString SettingsViewModel::market() const {
    return qt(domain::nameOf(state_.selectedMarket));
}
QString SettingsViewModel::themeMode() const {
    return qt(domain::nameOf(state_.selectedThemeMode));
}
QString SettingsViewModel::language() const {
    return qt(domain::nameOf(state_.selectedLanguage));
}
QString SettingsViewModel::provider() const {
    return qt(state_.selectedProvider);
}
QString SettingsViewModel::model() const {
    return qt(state_.selectedModel);
}
QString SettingsViewModel::openVlmModel() const {
    return qt(state_.selectedOpenVlmModel);
}
QString SettingsViewModel::onDeviceModel() const {
    return qt(domain::nameOf(state_.onDeviceModel));
}
QStringList SettingsViewModel::availableProviderList() const {
    QStringList list;
    for (const std::string& id : state_.availableProviders) list.append(qt(id));
    return list;
}
QStringList SettingsViewModel::availableModels() {
    return listOf(domain::GeminiModel::supported);
}
QStringList SettingsViewModel::availableOpenVlmModels() {
    return listOf(domain::OpenVlmModel::supported);
}

}  // namespace cartavo::presentation
