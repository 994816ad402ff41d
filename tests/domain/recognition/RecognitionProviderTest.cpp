#include "domain/recognition/RecognitionProvider.h"

#include <gtest/gtest.h>

#include "i18n/Strings.h"

namespace cartavo::domain {
namespace {

TEST(RecognitionProviderTest, LabelsByExactIdentifier) {
    const i18n::ScreenStrings& de = i18n::germanStrings().screens();
    EXPECT_EQ(RecognitionProvider::label("gemini", de), "Gemini (Google)");
    EXPECT_EQ(RecognitionProvider::label("gemini_nano", de), "Gemini Nano (auf diesem Handy)");
    EXPECT_EQ(RecognitionProvider::label("open_source", de),
              "Open Source (Qwen3-VL über OpenRouter)");
    EXPECT_EQ(RecognitionProvider::label("free", de), "Kostenlos (Gemma 4, Nemotron)");
    EXPECT_EQ(RecognitionProvider::label("openrouter", de), "openrouter");
    EXPECT_EQ(RecognitionProvider::label("GEMINI", de), "GEMINI");  // case matters
    EXPECT_EQ(RecognitionProvider::DEFAULT, RecognitionProvider::supported.front());
}

TEST(RecognitionProviderTest, LabelFollowsTheActiveLanguageAtEachCall) {
    i18n::Strings& strings = i18n::Strings::instance();
    strings.useLanguage(AppLanguage::SPANISH);
    EXPECT_EQ(RecognitionProvider::label(RecognitionProvider::OPEN_SOURCE),
              "Código abierto (Qwen3-VL a través de OpenRouter)");
    strings.useLanguage(AppLanguage::ENGLISH);
    EXPECT_EQ(RecognitionProvider::label(RecognitionProvider::OPEN_SOURCE),
              "Open source (Qwen3-VL via OpenRouter)");
}

}  // namespace
}  // namespace cartavo::domain
