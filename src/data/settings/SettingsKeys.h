#pragma once

#include <string_view>

namespace cartavo::data {

/// Every key the app keeps in the settings store (KeyValueStore), with its kind and what a
/// missing key stands for. The names are what stored settings hold: never change one.
struct SettingsKeys {
    // The user's settings (SettingsRepositoryImpl).
    /// Text: a Gemini model identifier; missing: the default model.
    static constexpr std::string_view GEMINI_MODEL = "gemini_model";
    /// Text: an open vision-model identifier; missing: the default model.
    static constexpr std::string_view OPEN_VLM_MODEL = "open_vlm_model";
    /// Text: "gemini_nano", "gemini", "open_source" or "free"; missing: "gemini_nano".
    static constexpr std::string_view RECOGNITION_PROVIDER = "recognition_provider";
    /// Text: a Market entry name; missing: US, and no market chosen yet.
    static constexpr std::string_view MARKET = "market";
    /// Text: a ThemeMode entry name; missing: SYSTEM.
    static constexpr std::string_view THEME_MODE = "theme_mode";
    /// Text: an AppLanguage entry name; missing: SYSTEM.
    static constexpr std::string_view APP_LANGUAGE = "app_language";
    /// Boolean: whether crash reports may be collected; missing: true.
    static constexpr std::string_view CRASH_REPORTING = "crash_reporting";

    // The running lot (LotRepositoryImpl).
    /// Integer: the lot's start in milliseconds since the epoch; missing: no lot runs.
    static constexpr std::string_view ACTIVE_LOT_STARTED_AT = "active_lot_started_at";
    /// Integer: the asking price in cents; missing: no asking price.
    static constexpr std::string_view ACTIVE_LOT_ASKING_CENTS = "active_lot_asking_cents";
    /// Text: the ISO 4217 code of the asking price; missing: no asking price.
    static constexpr std::string_view ACTIVE_LOT_ASKING_CURRENCY = "active_lot_asking_currency";
    /// Text: id list (IdList.h) of lot scans already added to the collection; missing: none.
    static constexpr std::string_view ACTIVE_LOT_ADDED_TO_OWN = "active_lot_added_to_own";

    /// Text: id list of the scans waiting for a price (AwaitingPriceRepositoryImpl); missing:
    /// none.
    static constexpr std::string_view SCANS_AWAITING_PRICE = "scans_awaiting_price";
    /// Integer: the last value refresh of the collection in milliseconds since the epoch
    /// (ValueRefreshLogImpl); missing: never refreshed.
    static constexpr std::string_view OWN_VALUES_REFRESHED_AT = "own_values_refreshed_at";

    /// Text: the refresh token of the backend's anonymous account; missing: no account, sign up
    /// again. A secret: never log or show it.
    static constexpr std::string_view FIREBASE_REFRESH_TOKEN = "firebase_refresh_token";
};

}  // namespace cartavo::data
