#include "data/settings/SettingsRepositoryImpl.h"

#include <optional>
#include <string_view>

#include "data/settings/SettingsKeys.h"
#include "domain/model/Enums.h"
#include "domain/model/GeminiModel.h"
#include "domain/model/OpenVlmModel.h"
#include "domain/recognition/RecognitionProvider.h"

namespace cartavo::data {
namespace {

using Keys = SettingsKeys;
using domain::AppLanguage;
using domain::Market;
using domain::ThemeMode;

std::optional<std::string_view> view(const std::optional<std::string>& text) {
    return text ? std::optional<std::string_view>(*text) : std::nullopt;
}

template <class E>
E entryOf(const KeyValueStore::Reader& r, std::string_view key) {
    return domain::fromName<E>(view(r.getString(key)));
}

template <class E>
util::Flow<E> observeEntry(const KeyValueStore& store, std::string_view key) {
    return store.observe([key](const KeyValueStore::Reader& r) { return entryOf<E>(r, key); });
}

template <class Resolve>
std::string modelOf(const KeyValueStore::Reader& r, std::string_view key, Resolve resolve) {
    return std::string(resolve(view(r.getString(key))));
}

// Replaces a stored identifier that `resolve` does not give back unchanged.
template <class Resolve>
void bringUpToDate(KeyValueStore& store, std::string_view key, Resolve resolve) {
    store.update([&](const KeyValueStore::Reader& r, KeyValueStore::Edit& e) {
        const auto stored = r.getString(key);
        if (!stored) return;
        const std::string_view resolved = resolve(std::string_view(*stored));
        if (resolved != *stored) e.putString(key, resolved);
    });
}

}  // namespace

SettingsRepositoryImpl::SettingsRepositoryImpl(KeyValueStore& store, bool canChooseRecognition)
    : store_(store), canChooseRecognition_(canChooseRecognition) {
    bringUpToDate(store_, Keys::GEMINI_MODEL, &domain::GeminiModel::resolve);
    bringUpToDate(store_, Keys::OPEN_VLM_MODEL, &domain::OpenVlmModel::resolve);
}

AppLanguage SettingsRepositoryImpl::currentAppLanguage() {
    return store_.read([](const auto& r) { return entryOf<AppLanguage>(r, Keys::APP_LANGUAGE); });
}

bool SettingsRepositoryImpl::currentCrashReporting() {
    return store_.getBool(Keys::CRASH_REPORTING, true);
}

std::string SettingsRepositoryImpl::currentGeminiModel() {
    return store_.read([](const auto& r) {
        return modelOf(r, Keys::GEMINI_MODEL, &domain::GeminiModel::resolve);
    });
}

Market SettingsRepositoryImpl::currentMarket() {
    return store_.read([](const auto& r) { return entryOf<Market>(r, Keys::MARKET); });
}

std::string SettingsRepositoryImpl::currentOpenVlmModel() {
    return store_.read([](const auto& r) {
        return modelOf(r, Keys::OPEN_VLM_MODEL, &domain::OpenVlmModel::resolve);
    });
}

std::string SettingsRepositoryImpl::currentRecognitionProvider() {
    if (!canChooseRecognition_) return std::string(domain::RecognitionProvider::ON_DEVICE);
    return store_.getString(Keys::RECOGNITION_PROVIDER, domain::RecognitionProvider::DEFAULT);
}

ThemeMode SettingsRepositoryImpl::currentThemeMode() {
    return store_.read([](const auto& r) { return entryOf<ThemeMode>(r, Keys::THEME_MODE); });
}

bool SettingsRepositoryImpl::hasChosenMarket() {
    return store_.has(Keys::MARKET);
}

util::Flow<AppLanguage> SettingsRepositoryImpl::observeAppLanguage() {
    return observeEntry<AppLanguage>(store_, Keys::APP_LANGUAGE);
}

util::Flow<bool> SettingsRepositoryImpl::observeCrashReporting() {
    return store_.observeBool(std::string(Keys::CRASH_REPORTING), true);
}

util::Flow<std::string> SettingsRepositoryImpl::observeGeminiModel() {
    return store_.observe([](const KeyValueStore::Reader& r) {
        return modelOf(r, Keys::GEMINI_MODEL, &domain::GeminiModel::resolve);
    });
}

util::Flow<Market> SettingsRepositoryImpl::observeMarket() {
    return observeEntry<Market>(store_, Keys::MARKET);
}

util::Flow<std::string> SettingsRepositoryImpl::observeOpenVlmModel() {
    return store_.observe([](const KeyValueStore::Reader& r) {
        return modelOf(r, Keys::OPEN_VLM_MODEL, &domain::OpenVlmModel::resolve);
    });
}

util::Flow<std::string> SettingsRepositoryImpl::observeRecognitionProvider() {
    if (!canChooseRecognition_) {
        return util::Flow<std::string>([](const util::Emitter<std::string>& out) {
            out.emit(std::string(domain::RecognitionProvider::ON_DEVICE));
        });
    }
    return store_.observeString(std::string(Keys::RECOGNITION_PROVIDER),
                                std::string(domain::RecognitionProvider::DEFAULT));
}

util::Flow<ThemeMode> SettingsRepositoryImpl::observeThemeMode() {
    return observeEntry<ThemeMode>(store_, Keys::THEME_MODE);
}

void SettingsRepositoryImpl::setAppLanguage(AppLanguage language) {
    store_.putString(Keys::APP_LANGUAGE, domain::nameOf(language));
}

void SettingsRepositoryImpl::setCrashReporting(bool enabled) {
    store_.putBool(Keys::CRASH_REPORTING, enabled);
}

void SettingsRepositoryImpl::setGeminiModel(const std::string& model) {
    store_.putString(Keys::GEMINI_MODEL, model);
}

void SettingsRepositoryImpl::setMarket(Market market) {
    store_.putString(Keys::MARKET, domain::nameOf(market));
}

void SettingsRepositoryImpl::setOpenVlmModel(const std::string& model) {
    store_.putString(Keys::OPEN_VLM_MODEL, model);
}

void SettingsRepositoryImpl::setRecognitionProvider(const std::string& provider) {
    if (!canChooseRecognition_) return;
    store_.putString(Keys::RECOGNITION_PROVIDER, provider);
}

void SettingsRepositoryImpl::setThemeMode(ThemeMode mode) {
    store_.putString(Keys::THEME_MODE, domain::nameOf(mode));
}

}  // namespace cartavo::data
