#pragma once

#include <string>

#include "domain/model/AppLanguage.h"
#include "domain/model/Market.h"
#include "domain/model/ThemeMode.h"
#include "util/concurrent/Flow.h"

namespace cartavo::domain {

/// The user's choices in the settings store. Each `current` call returns the stored choice or its
/// default; the matching `observe` stream yields the same value at once and again after each
/// change (it may merge quick changes, the latest value always coming; the market, language,
/// theme and crash-reporting streams leave out a value equal to the one before, the others may
/// repeat one); each `set` stores the choice. Plain calls from any thread that do
/// not fail on ordinary input (a failure of the store itself is a std::exception); a stored text
/// that names no choice reads as the default.
class SettingsRepository {
public:
    virtual ~SettingsRepository() = default;

    /// Whether the user may choose the recognition provider: a build switch, fixed for the
    /// process.
    [[nodiscard]] virtual bool canChooseRecognition() = 0;
    /// Default AppLanguage::SYSTEM.
    [[nodiscard]] virtual AppLanguage currentAppLanguage() = 0;
    /// Default true.
    [[nodiscard]] virtual bool currentCrashReporting() = 0;
    /// A supported Gemini model: the stored one when supported, else the default.
    [[nodiscard]] virtual std::string currentGeminiModel() = 0;
    /// The stored market, else Market::US.
    [[nodiscard]] virtual Market currentMarket() = 0;
    /// A supported open vision model, else the default.
    [[nodiscard]] virtual std::string currentOpenVlmModel() = 0;
    /// A provider identifier of RecognitionProvider; always "gemini_nano" when the user may not
    /// choose.
    [[nodiscard]] virtual std::string currentRecognitionProvider() = 0;
    /// Default ThemeMode::SYSTEM.
    [[nodiscard]] virtual ThemeMode currentThemeMode() = 0;
    /// True once a market has been stored.
    [[nodiscard]] virtual bool hasChosenMarket() = 0;
    [[nodiscard]] virtual util::Flow<AppLanguage> observeAppLanguage() = 0;
    [[nodiscard]] virtual util::Flow<bool> observeCrashReporting() = 0;
    [[nodiscard]] virtual util::Flow<std::string> observeGeminiModel() = 0;
    [[nodiscard]] virtual util::Flow<Market> observeMarket() = 0;
    [[nodiscard]] virtual util::Flow<std::string> observeOpenVlmModel() = 0;
    /// Only "gemini_nano" when the user may not choose.
    [[nodiscard]] virtual util::Flow<std::string> observeRecognitionProvider() = 0;
    [[nodiscard]] virtual util::Flow<ThemeMode> observeThemeMode() = 0;
    virtual void setAppLanguage(AppLanguage language) = 0;
    virtual void setCrashReporting(bool enabled) = 0;
    virtual void setGeminiModel(const std::string& model) = 0;
    virtual void setMarket(Market market) = 0;
    virtual void setOpenVlmModel(const std::string& model) = 0;
    /// Ignored when the user may not choose.
    virtual void setRecognitionProvider(const std::string& provider) = 0;
    virtual void setThemeMode(ThemeMode mode) = 0;
};

}  // namespace cartavo::domain
