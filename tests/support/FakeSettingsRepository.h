#pragma once

#include <optional>
#include <string>

#include "domain/repository/SettingsRepository.h"
#include "support/CallLog.h"
#include "util/concurrent/StateValue.h"

namespace cartavo::testing {

/// SettingsRepository in memory, keeping the store's defaults: language and theme SYSTEM, crash
/// reporting on, market US (and not chosen until one is stored), model identifiers resolved to
/// supported ones, and the recognition provider fixed to "gemini_nano" unless the user may
/// choose. Streams yield the current value at once and then each different one.
class FakeSettingsRepository final : public domain::SettingsRepository {
public:
    /// What the store holds; none is a missing key. Stored texts are kept as they were set.
    struct Stored {
        std::optional<std::string> appLanguage;
        std::optional<bool> crashReporting;
        std::optional<std::string> geminiModel;
        std::optional<std::string> market;
        std::optional<std::string> openVlmModel;
        std::optional<std::string> recognitionProvider;
        std::optional<std::string> themeMode;

        bool operator==(const Stored&) const = default;
    };

    explicit FakeSettingsRepository(bool canChooseRecognition = false)
        : canChooseRecognition_(canChooseRecognition) {}

    bool canChooseRecognition() override;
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
    void setGeminiModel(const std::string& model) override;
    void setMarket(domain::Market market) override;
    void setOpenVlmModel(const std::string& model) override;
    void setRecognitionProvider(const std::string& provider) override;
    void setThemeMode(domain::ThemeMode mode) override;

    [[nodiscard]] Stored stored() const { return stored_.value(); }
    /// Replaces what the store holds, for setting up a test. Not logged.
    void put(Stored stored) { stored_.set(std::move(stored)); }

    [[nodiscard]] CallLog& calls() noexcept { return calls_; }

private:
    template <class Change>
    void store(Change change) {
        stored_.update([&](const Stored& s) {
            Stored next = s;
            change(next);
            return next;
        });
    }

    const bool canChooseRecognition_;
    util::StateValue<Stored> stored_{Stored{}};
    CallLog calls_;
};

}  // namespace cartavo::testing
