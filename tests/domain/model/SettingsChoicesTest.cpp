/*
 * Pins how stored settings and device values turn into a usable language, theme or model choice.
 * Unknown or missing input leads to a default instead of an error, and stored names are matched
 * exactly, while the device language is normalized first. For the models, resolve maps a stored id
 * to a supported one, and the fallback, thinking level and timeout are then looked up by model id.
 * The expected ids are spelled out, so a change to the supported models has to be repeated here.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "domain/model/AppLanguage.h"
#include "domain/model/FreeModels.h"
#include "domain/model/GeminiModel.h"
#include "domain/model/OpenVlmModel.h"
#include "domain/model/ThemeMode.h"

namespace cartavo::domain {
namespace {

using OptText = std::optional<std::string_view>;

TEST(AppLanguageTest, EntriesAndCodes) {
    // Must stop the test on a mismatch, since the loop below reads six entries by index.
    ASSERT_EQ(entries<AppLanguage>.size(), 6u);
    const OptText codes[] = {std::nullopt, "en", "de", "fr", "it", "es"};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(ordinal(entries<AppLanguage>[i]), i);
        // SYSTEM comes first and has no code of its own, because its language depends on the
        // device.
        EXPECT_EQ(properties(entries<AppLanguage>[i]).code, codes[i]) << i;
    }
    EXPECT_EQ(DEFAULT<AppLanguage>, AppLanguage::SYSTEM);
}

TEST(AppLanguageTest, ResolveSystemAgainstTheDevice) {
    struct Case {
        const char* name;
        OptText device;
        AppLanguage expected;
    };
    const Case cases[] = {
        {"region subtag", "de-CH", AppLanguage::GERMAN},
        {"underscore subtag", "fr_CA", AppLanguage::FRENCH},
        {"capitals and blanks", "  ES ", AppLanguage::SPANISH},
        {"plain code", "it", AppLanguage::ITALIAN},
        {"script and region", "en-Latn-GB", AppLanguage::ENGLISH},
        {"unsupported", "pt-BR", AppLanguage::ENGLISH},
        {"empty", "", AppLanguage::ENGLISH},
        {"only a separator", "-de", AppLanguage::ENGLISH},
        {"null", std::nullopt, AppLanguage::ENGLISH},
    };
    for (const auto& c : cases) {
        // The device text is trimmed, lowercased and cut at the first hyphen or underscore:
        // "de-CH" becomes "de". For "-de" the part before the separator is empty, so it ends at
        // English like an unsupported language.
        EXPECT_EQ(resolve(AppLanguage::SYSTEM, c.device), c.expected) << c.name;
    }
    // An explicit choice wins, whatever the device reports.
    EXPECT_EQ(resolve(AppLanguage::ITALIAN, "de-CH"), AppLanguage::ITALIAN);
    EXPECT_EQ(resolve(AppLanguage::ITALIAN, std::nullopt), AppLanguage::ITALIAN);
}

TEST(AppLanguageTest, FromNameIsCaseSensitive) {
    // A name in the wrong case counts as unknown and gives the default, not an error.
    EXPECT_EQ(fromName<AppLanguage>("english"), AppLanguage::SYSTEM);
    EXPECT_EQ(fromName<AppLanguage>("ENGLISH"), AppLanguage::ENGLISH);
    EXPECT_EQ(fromName<AppLanguage>("SPANISH"), AppLanguage::SPANISH);
    EXPECT_EQ(fromName<AppLanguage>(std::nullopt), AppLanguage::SYSTEM);
}

TEST(ThemeModeTest, FromNameAndDarkness) {
    EXPECT_EQ(fromName<ThemeMode>("DARK"), ThemeMode::DARK);
    EXPECT_EQ(fromName<ThemeMode>("dark"), ThemeMode::SYSTEM);
    EXPECT_EQ(fromName<ThemeMode>(std::nullopt), ThemeMode::SYSTEM);
    // The second argument is the system's dark setting; it decides only for SYSTEM, and LIGHT and
    // DARK ignore it.
    EXPECT_TRUE(isDark(ThemeMode::SYSTEM, true));
    EXPECT_FALSE(isDark(ThemeMode::SYSTEM, false));
    EXPECT_FALSE(isDark(ThemeMode::LIGHT, true));
    EXPECT_TRUE(isDark(ThemeMode::DARK, false));
}

TEST(GeminiModelTest, Resolve) {
    struct Case {
        OptText stored;
        std::string_view expected;
    };
    const Case cases[] = {
        {"gemini-3.6-flash", "gemini-3.6-flash"},
        {"gemini-3.8-flash", "gemini-3.8-flash"},
        {"gemini-2.0-flash", "gemini-3.5-flash-lite"},
        {"gemini-2.5-flash", "gemini-3.5-flash-lite"},
        {"gemini-2.5-flash-lite", "gemini-3.5-flash-lite"},
        {"gemini-3.5-flash", "gemini-3.6-flash"},
        {"Gemini-3.6-Flash", "gemini-3.5-flash-lite"},
        {"something else", "gemini-3.5-flash-lite"},
        {std::nullopt, "gemini-3.5-flash-lite"},
    };
    for (const auto& c : cases) {
        // Supported ids come back unchanged. "gemini-3.5-flash" is mapped to its own replacement,
        // "gemini-3.6-flash", while the other unsupported ids, including one with different
        // capitals, end at the default.
        EXPECT_EQ(GeminiModel::resolve(c.stored), c.expected) << c.stored.value_or("null");
    }
}

TEST(GeminiModelTest, FallbacksThinkingAndTimeouts) {
    struct Case {
        std::string_view model;
        OptText fallback;
        OptText thinking;
        int64_t timeout;
        bool gemma;
    };
    const Case cases[] = {
        {"gemini-3.8-flash", "gemini-3.5-flash-lite", "LOW", 30000, false},
        {"gemini-3.6-flash", "gemini-3.5-flash-lite", "LOW", 30000, false},
        {"gemini-3.5-flash-lite", "gemini-flash-lite-latest", std::nullopt, 15000, false},
        // A model is never its own fallback.
        {"gemini-flash-lite-latest", std::nullopt, std::nullopt, 15000, false},
        {FreeModels::GEMMA, std::nullopt, std::nullopt, 30000, true},
    };
    // Fallbacks form a chain that ends: 3.8-flash leads to 3.5-flash-lite, that to
    // flash-lite-latest, and that to none. A loop here could keep a caller that follows the chain
    // retrying forever.
    for (const auto& c : cases) {
        // Adds the model id to the message of a failing check, since the four checks below do not
        // print it.
        SCOPED_TRACE(c.model);
        EXPECT_EQ(GeminiModel::fallbackFor(c.model), c.fallback);
        EXPECT_EQ(GeminiModel::thinkingLevelFor(c.model), c.thinking);
        EXPECT_EQ(GeminiModel::attemptTimeoutMillisFor(c.model), c.timeout);
        EXPECT_EQ(GeminiModel::isGemma(c.model), c.gemma);
    }
    // The default must stay first in the supported list, so reordering that list breaks this
    // check.
    EXPECT_EQ(GeminiModel::supported.front(), GeminiModel::DEFAULT);
}

TEST(OpenVlmModelTest, ResolveAndFallbacks) {
    // Two older ids have replacements of their own; an unknown id or none gives the 30b model.
    EXPECT_EQ(OpenVlmModel::resolve("qwen/qwen2.5-vl-72b-instruct"),
              "qwen/qwen3-vl-235b-a22b-instruct");
    EXPECT_EQ(OpenVlmModel::resolve("qwen/qwen-2.5-vl-7b-instruct"), "qwen/qwen3-vl-8b-instruct");
    EXPECT_EQ(OpenVlmModel::resolve("qwen/qwen3-vl-8b-instruct"), "qwen/qwen3-vl-8b-instruct");
    EXPECT_EQ(OpenVlmModel::resolve("llama"), "qwen/qwen3-vl-30b-a3b-instruct");
    EXPECT_EQ(OpenVlmModel::resolve(std::nullopt), "qwen/qwen3-vl-30b-a3b-instruct");

    EXPECT_EQ(OpenVlmModel::fallbackFor("qwen/qwen3-vl-235b-a22b-instruct"),
              "qwen/qwen3-vl-8b-instruct");
    EXPECT_EQ(OpenVlmModel::fallbackFor("qwen/qwen3-vl-30b-a3b-instruct"),
              "qwen/qwen3-vl-8b-instruct");
    // The 30b and 8b models name each other, so following fallbacks repeatedly would not end.
    EXPECT_EQ(OpenVlmModel::fallbackFor("qwen/qwen3-vl-8b-instruct"),
              "qwen/qwen3-vl-30b-a3b-instruct");
    // The lookup does not resolve ids first. Passing this id through resolve gives the 235b model,
    // which does have a fallback.
    EXPECT_EQ(OpenVlmModel::fallbackFor("qwen/qwen2.5-vl-72b-instruct"), std::nullopt);
}

}  // namespace
}  // namespace cartavo::domain
