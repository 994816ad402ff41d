#pragma once

#include <string>

#include "data/settings/KeyValueStore.h"
#include "domain/repository/SettingsRepository.h"

namespace cartavo::data {

/// The user's settings in the key-value store, under the keys of SettingsKeys. Holds no copy of
/// any value: every `current` call reads the store and every `observe` call starts a new stream
/// over it, which gives the current value and then each different one. Stored names that no
/// entry has read as the enumeration's default and stay stored until the next `set`.
///
/// Thread contract: as KeyValueStore, whose lock serialises every call; the store must outlive
/// the repository and its streams.
class SettingsRepositoryImpl final : public domain::SettingsRepository {
public:
    /// Brings stored model identifiers up to date: one that is no longer supported is replaced
    /// by its successor, or by the default when it has none. Missing keys stay missing.
    SettingsRepositoryImpl(KeyValueStore& store, bool canChooseRecognition);

    bool canChooseRecognition() override { return canChooseRecognition_; }
    domain::AppLanguage currentAppLanguage() override;
    bool currentCrashReporting() override;
    std::string currentGeminiModel() override;
    domain::Market currentMarket() override;
    std::string currentOpenVlmModel() override;
    std::string currentRecognitionProvider() override;
    domain::ThemeMode currentThemeMode() override;
    bool hasChosenMarket() override;
    util::Flow<domain::AppLanguage> observeAppLanguage() override;
    util::Flow<bool> observeCrashReporting() override;
    util::Flow<std::string> observeGeminiModel() override;
    util::Flow<domain::Market> observeMarket() override;
    util::Flow<std::string> observeOpenVlmModel() override;
    util::Flow<std::string> observeRecognitionProvider() override;
    util::Flow<domain::ThemeMode> observeThemeMode() override;
    void setAppLanguage(domain::AppLanguage language) override;
    void setCrashReporting(bool enabled) override;
    /// Stored as given, unresolved.
    void setGeminiModel(const std::string& model) override;
    void setMarket(domain::Market market) override;
    /// Stored as given, unresolved.
    void setOpenVlmModel(const std::string& model) override;
    void setRecognitionProvider(const std::string& provider) override;
    void setThemeMode(domain::ThemeMode mode) override;

private:
    KeyValueStore& store_;
    const bool canChooseRecognition_;
};

}  // namespace cartavo::data
