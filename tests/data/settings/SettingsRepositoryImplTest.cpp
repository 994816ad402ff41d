// What the settings repository keeps in the store: the keys and texts that stored settings hold,
// and the model identifiers brought up to date when the repository is made.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/settings/InMemoryKeyValueStore.h"
#include "data/settings/SettingsRepositoryImpl.h"

namespace cartavo::data {
namespace {

using domain::Market;

TEST(SettingsRepositoryImplTest, StoredModelIdentifiersAreBroughtUpToDateAtConstruction) {
    const struct Case {
        const char* name;
        const char* key;
        std::optional<std::string> stored;
        std::optional<std::string> after;
    } cases[] = {
        {"gemini-unknown", "gemini_model", "gemini-1.0-pro", "gemini-3.5-flash-lite"},
        {"gemini-retired", "gemini_model", "gemini-3.5-flash", "gemini-3.6-flash"},
        {"gemini-supported", "gemini_model", "gemini-3.8-flash", "gemini-3.8-flash"},
        {"gemini-missing", "gemini_model", std::nullopt, std::nullopt},
        {"gemini-empty", "gemini_model", "", "gemini-3.5-flash-lite"},
        {"vlm-retired", "open_vlm_model", "qwen/qwen2.5-vl-72b-instruct",
         "qwen/qwen3-vl-235b-a22b-instruct"},
        {"vlm-unknown", "open_vlm_model", "llava", "qwen/qwen3-vl-30b-a3b-instruct"},
        {"vlm-supported", "open_vlm_model", "qwen/qwen3-vl-8b-instruct",
         "qwen/qwen3-vl-8b-instruct"},
    };
    for (const Case& c : cases) {
        InMemoryKeyValueStore store;
        if (c.stored) store.putString(c.key, *c.stored);
        const auto savesBefore = store.saveCount();
        const SettingsRepositoryImpl settings(store, false);
        EXPECT_EQ(store.getString(c.key), c.after) << c.name;
        EXPECT_EQ(store.saveCount() - savesBefore, c.after == c.stored ? 0U : 1U)
            << c.name << ": written only when it changes";
    }
}

TEST(SettingsRepositoryImplTest, ChoicesAreStoredByEntryName) {
    InMemoryKeyValueStore store;
    SettingsRepositoryImpl settings(store, false);
    settings.setMarket(Market::GERMANY);
    settings.setThemeMode(domain::ThemeMode::DARK);
    settings.setAppLanguage(domain::AppLanguage::FRENCH);
    settings.setCrashReporting(false);
    settings.setGeminiModel("not-resolved-on-write");
    EXPECT_EQ(store.getString("market"), "GERMANY");
    EXPECT_EQ(store.getString("theme_mode"), "DARK");
    EXPECT_EQ(store.getString("app_language"), "FRENCH");
    EXPECT_FALSE(store.getBool("crash_reporting", true));
    EXPECT_EQ(store.getString("gemini_model"), "not-resolved-on-write");
}

TEST(SettingsRepositoryImplTest, AStoredNameOfNoEntryReadsAsTheDefaultAndStays) {
    InMemoryKeyValueStore store;
    store.putString("market", "MOON");
    store.putString("theme_mode", "dark");  // names are compared exactly
    SettingsRepositoryImpl settings(store, false);
    EXPECT_TRUE(settings.hasChosenMarket());
    EXPECT_EQ(settings.currentMarket(), Market::US);
    EXPECT_EQ(settings.observeMarket().first(), Market::US);
    EXPECT_EQ(settings.currentThemeMode(), domain::ThemeMode::SYSTEM);
    EXPECT_EQ(store.getString("market"), "MOON");
}

TEST(SettingsRepositoryImplTest, ALockedProviderLeavesWhatAnEarlierBuildStored) {
    InMemoryKeyValueStore store;
    store.putString("recognition_provider", "gemini");
    SettingsRepositoryImpl locked(store, false);
    locked.setRecognitionProvider("free");
    EXPECT_EQ(store.getString("recognition_provider"), "gemini");
    EXPECT_EQ(locked.currentRecognitionProvider(), "gemini_nano");

    SettingsRepositoryImpl open(store, true);
    EXPECT_EQ(open.currentRecognitionProvider(), "gemini") << "not checked against the list";
}

}  // namespace
}  // namespace cartavo::data
