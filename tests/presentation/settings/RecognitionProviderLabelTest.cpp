#include "presentation/settings/RecognitionProviderLabel.h"

#include <gtest/gtest.h>

#include "domain/recognition/RecognitionProvider.h"
#include "i18n/Strings.h"

namespace cartavo::presentation {
namespace {

using domain::RecognitionProvider;

TEST(RecognitionProviderLabelTest, LabelsByExactIdentifier) {
    const i18n::ScreenStrings& de = i18n::germanStrings().screens();
    EXPECT_EQ(recognitionProviderLabel("gemini", de), "Gemini (Google)");
    EXPECT_EQ(recognitionProviderLabel("gemini_nano", de), "Gemini Nano (auf diesem Handy)");
    EXPECT_EQ(recognitionProviderLabel("open_source", de),
              "Open Source (Qwen3-VL über OpenRouter)");
    EXPECT_EQ(recognitionProviderLabel("free", de), "Kostenlos (Gemma 4, Nemotron)");
    EXPECT_EQ(recognitionProviderLabel("openrouter", de), "openrouter");
    EXPECT_EQ(recognitionProviderLabel("GEMINI", de), "GEMINI");  // case matters
    EXPECT_EQ(RecognitionProvider::DEFAULT, RecognitionProvider::supported.front());
}

TEST(RecognitionProviderLabelTest, LabelFollowsTheActiveLanguageAtEachCall) {
    i18n::Strings& strings = i18n::Strings::instance();
    strings.useLanguage(domain::AppLanguage::SPANISH);
    EXPECT_EQ(recognitionProviderLabel(RecognitionProvider::OPEN_SOURCE),
              "Código abierto (Qwen3-VL a través de OpenRouter)");
    strings.useLanguage(domain::AppLanguage::ENGLISH);
    EXPECT_EQ(recognitionProviderLabel(RecognitionProvider::OPEN_SOURCE),
              "Open source (Qwen3-VL via OpenRouter)");
}

}  // namespace
}  // namespace cartavo::presentation
