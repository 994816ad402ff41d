#include "support/FakeSettingsRepository.h"

#include "domain/model/Enums.h"
#include "domain/model/GeminiModel.h"
#include "domain/model/OpenVlmModel.h"
#include "domain/recognition/RecognitionProvider.h"

namespace cartavo::testing {
namespace {

using Stored = FakeSettingsRepository::Stored;

std::optional<std::string_view> view(const std::optional<std::string>& text) {
    return text ? std::optional<std::string_view>(*text) : std::nullopt;
}

domain::AppLanguage languageOf(const Stored& s) {
    return domain::fromName<domain::AppLanguage>(view(s.appLanguage));
}
domain::Market marketOf(const Stored& s) {
    return domain::fromName<domain::Market>(view(s.market));
}
domain::ThemeMode themeOf(const Stored& s) {
    return domain::fromName<domain::ThemeMode>(view(s.themeMode));
}
bool crashReportingOf(const Stored& s) {
    return s.crashReporting.value_or(true);
}
std::string geminiOf(const Stored& s) {
    return std::string(domain::GeminiModel::resolve(view(s.geminiModel)));
}
std::string openVlmOf(const Stored& s) {
    return std::string(domain::OpenVlmModel::resolve(view(s.openVlmModel)));
}
std::string providerOf(const Stored& s) {
    return s.recognitionProvider.value_or(std::string(domain::RecognitionProvider::DEFAULT));
}

}  // namespace

bool FakeSettingsRepository::canChooseRecognition() {
    calls_.enter("canChooseRecognition");
    return canChooseRecognition_;
}

domain::AppLanguage FakeSettingsRepository::currentAppLanguage() {
    calls_.enter("currentAppLanguage");
    return languageOf(stored_.value());
}

bool FakeSettingsRepository::currentCrashReporting() {
    calls_.enter("currentCrashReporting");
    return crashReportingOf(stored_.value());
}

std::string FakeSettingsRepository::currentGeminiModel() {
    calls_.enter("currentGeminiModel");
    return geminiOf(stored_.value());
}

domain::Market FakeSettingsRepository::currentMarket() {
    calls_.enter("currentMarket");
    return marketOf(stored_.value());
}

std::string FakeSettingsRepository::currentOpenVlmModel() {
    calls_.enter("currentOpenVlmModel");
    return openVlmOf(stored_.value());
}

std::string FakeSettingsRepository::currentRecognitionProvider() {
    calls_.enter("currentRecognitionProvider");
    if (!canChooseRecognition_) return std::string(domain::RecognitionProvider::ON_DEVICE);
    return providerOf(stored_.value());
}

domain::ThemeMode FakeSettingsRepository::currentThemeMode() {
    calls_.enter("currentThemeMode");
    return themeOf(stored_.value());
}

bool FakeSettingsRepository::hasChosenMarket() {
    calls_.enter("hasChosenMarket");
    return stored_.value().market.has_value();
}

util::Flow<domain::AppLanguage> FakeSettingsRepository::observeAppLanguage() {
    calls_.enter("observeAppLanguage");
    return stored_.flow().map(&languageOf).distinctUntilChanged();
}

util::Flow<bool> FakeSettingsRepository::observeCrashReporting() {
    calls_.enter("observeCrashReporting");
    return stored_.flow().map(&crashReportingOf).distinctUntilChanged();
}

util::Flow<std::string> FakeSettingsRepository::observeGeminiModel() {
    calls_.enter("observeGeminiModel");
    return stored_.flow().map(&geminiOf).distinctUntilChanged();
}

util::Flow<domain::Market> FakeSettingsRepository::observeMarket() {
    calls_.enter("observeMarket");
    return stored_.flow().map(&marketOf).distinctUntilChanged();
}

util::Flow<std::string> FakeSettingsRepository::observeOpenVlmModel() {
    calls_.enter("observeOpenVlmModel");
    return stored_.flow().map(&openVlmOf).distinctUntilChanged();
}

util::Flow<std::string> FakeSettingsRepository::observeRecognitionProvider() {
    calls_.enter("observeRecognitionProvider");
    if (!canChooseRecognition_) {
        return util::Flow<std::string>::of(std::string(domain::RecognitionProvider::ON_DEVICE));
    }
    return stored_.flow().map(&providerOf).distinctUntilChanged();
}

util::Flow<domain::ThemeMode> FakeSettingsRepository::observeThemeMode() {
    calls_.enter("observeThemeMode");
    return stored_.flow().map(&themeOf).distinctUntilChanged();
}

void FakeSettingsRepository::setAppLanguage(domain::AppLanguage language) {
    calls_.enter("setAppLanguage");
    store([&](Stored& s) { s.appLanguage = std::string(domain::nameOf(language)); });
}

void FakeSettingsRepository::setCrashReporting(bool enabled) {
    calls_.enter("setCrashReporting");
    store([&](Stored& s) { s.crashReporting = enabled; });
}

void FakeSettingsRepository::setGeminiModel(const std::string& model) {
    calls_.enter("setGeminiModel");
    store([&](Stored& s) { s.geminiModel = model; });
}

void FakeSettingsRepository::setMarket(domain::Market market) {
    calls_.enter("setMarket");
    store([&](Stored& s) { s.market = std::string(domain::nameOf(market)); });
}

void FakeSettingsRepository::setOpenVlmModel(const std::string& model) {
    calls_.enter("setOpenVlmModel");
    store([&](Stored& s) { s.openVlmModel = model; });
}

void FakeSettingsRepository::setRecognitionProvider(const std::string& provider) {
    calls_.enter("setRecognitionProvider");
    if (!canChooseRecognition_) return;
    store([&](Stored& s) { s.recognitionProvider = provider; });
}

void FakeSettingsRepository::setThemeMode(domain::ThemeMode mode) {
    calls_.enter("setThemeMode");
    store([&](Stored& s) { s.themeMode = std::string(domain::nameOf(mode)); });
}

}  // namespace cartavo::testing
