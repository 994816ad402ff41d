// The data module's model clients and remote recognizers, against loopback model services: keys
// and models are read from the session and the settings on every recognition.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "di/DataModule.h"
#include "domain/model/AppLanguage.h"
#include "domain/model/FreeModels.h"
#include "i18n/Strings.h"
#include "support/FakeApiKeyRepository.h"
#include "support/FakeSettingsRepository.h"
#include "support/http/FakeChatServer.h"
#include "support/http/FakeGeminiServer.h"

namespace cartavo::di {
namespace {

using domain::RecognitionHints;
using domain::RecognitionResult;
using testing::FakeChatServer;
using testing::FakeGeminiServer;

const std::vector<uint8_t> PHOTO{0xFF, 0xD8, 0xFF, 0xD9};
const std::string NOT_FOUND = R"({"candidates":[],"notFound":true})";

class RecognitionBindingsTest : public ::testing::Test {
protected:
    RecognitionBindingsTest() {
        i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH);
        bindDataModule(module);
        module.addresses = ServiceAddresses{gemini.baseUrl(), chat.baseUrl(), ""};
        module.settings.bind([this] { return settings; });
        module.apiKeys.bind([this] { return keys; });
        keys->setKeys({.gemini = "g-1", .openRouter = "o-1"});
    }
    ~RecognitionBindingsTest() override {
        EXPECT_TRUE(gemini.unexpected().empty()) << gemini.unexpected().front();
        EXPECT_TRUE(chat.unexpected().empty()) << chat.unexpected().front();
    }

    FakeGeminiServer gemini;
    FakeChatServer chat;
    std::shared_ptr<testing::FakeSettingsRepository> settings =
        std::make_shared<testing::FakeSettingsRepository>();
    std::shared_ptr<testing::FakeApiKeyRepository> keys =
        std::make_shared<testing::FakeApiKeyRepository>();
    DataModule module;
};

TEST_F(RecognitionBindingsTest, GeminiReadsTheKeyAndTheModelOnEveryRecognition) {
    gemini.answer("gemini-3.8-flash", FakeGeminiServer::textAnswer(NOT_FOUND));
    gemini.answer("gemini-3.6-flash", FakeGeminiServer::textAnswer(NOT_FOUND));
    auto& recognizer = module.geminiRecognition.get();

    settings->put({.geminiModel = "gemini-3.8-flash"});
    EXPECT_EQ(recognizer.recognize(PHOTO, RecognitionHints::NONE),
              RecognitionResult{domain::NotFound{}});
    keys->setKeys({.gemini = "g-2"});
    settings->put({.geminiModel = "gemini-3.6-flash"});
    EXPECT_EQ(recognizer.recognize(PHOTO, RecognitionHints::NONE),
              RecognitionResult{domain::NotFound{}});

    EXPECT_EQ(gemini.modelsAsked(),
              (std::vector<std::string>{"gemini-3.8-flash", "gemini-3.6-flash"}));
    const auto requests = gemini.http().requests();
    EXPECT_EQ(requests.at(0).header("x-goog-api-key"), "g-1");
    EXPECT_EQ(requests.at(1).header("x-goog-api-key"), "g-2");
    EXPECT_EQ(keys->calls().count("keys"), 4u);  // the key check and the call, twice
    EXPECT_EQ(settings->calls().count("currentGeminiModel"), 2u);
}

TEST_F(RecognitionBindingsTest, OpenModelsGoToOpenRouterWithTheSavedModel) {
    chat.answer("qwen/qwen3-vl-8b-instruct", FakeChatServer::contentAnswer(NOT_FOUND));
    settings->put({.openVlmModel = "qwen/qwen3-vl-8b-instruct"});

    EXPECT_EQ(module.openVlmRecognition.get().recognize(PHOTO, RecognitionHints::NONE),
              RecognitionResult{domain::NotFound{}});

    EXPECT_EQ(chat.requests().at(0).header("Authorization"), "Bearer o-1");
    EXPECT_TRUE(module.openVlmApi.get().usesOpenRouter());
    EXPECT_EQ(settings->calls().count("currentOpenVlmModel"), 1u);
}

TEST_F(RecognitionBindingsTest, TheFreeProviderUsesBothKeysOfTheSession) {
    gemini.answer(std::string(domain::FreeModels::GEMMA),
                  FakeGeminiServer::errorAnswer(400, "INVALID_ARGUMENT", "no"));
    chat.answer(std::string(domain::FreeModels::NEMOTRON),
                FakeChatServer::contentAnswer(NOT_FOUND));

    EXPECT_EQ(module.freeRecognition.get().recognize(PHOTO, RecognitionHints::NONE),
              RecognitionResult{domain::NotFound{}});

    EXPECT_EQ(gemini.http().requests().at(0).header("x-goog-api-key"), "g-1");
    EXPECT_EQ(chat.requests().at(0).header("Authorization"), "Bearer o-1");
}

}  // namespace
}  // namespace cartavo::di
