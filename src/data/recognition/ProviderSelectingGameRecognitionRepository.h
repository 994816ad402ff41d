#pragma once

#include <memory>
#include <string_view>

#include "domain/repository/GameRecognitionRepository.h"
#include "domain/repository/SettingsRepository.h"

namespace cartavo::data {

/// Hands each recognition to the recognizer of the provider saved in the settings, read again
/// for every photo: "gemini_nano" the on-device slot, "open_source" the open model, "free" the
/// free models, and any other id ("gemini" and the empty id among them) Gemini. Ids compare
/// exactly. A recognition in flight keeps the recognizer it started with.
///
/// Threads: stateless; any number of recognitions at once from worker threads. Catches nothing:
/// the chosen recognizer's result and failures, and util::Cancelled, reach the caller unchanged.
class ProviderSelectingGameRecognitionRepository final : public domain::GameRecognitionRepository {
public:
    static constexpr std::string_view LOG_TAG = "ProviderSelectingRecognition";

    /// `settings` must outlive this.
    ProviderSelectingGameRecognitionRepository(
        std::shared_ptr<domain::GameRecognitionRepository> gemini,
        std::shared_ptr<domain::GameRecognitionRepository> openVlm,
        std::shared_ptr<domain::GameRecognitionRepository> free,
        std::shared_ptr<domain::GameRecognitionRepository> onDevice,
        domain::SettingsRepository& settings);

    [[nodiscard]] domain::RecognitionResult recognize(
        const std::vector<uint8_t>& image, const domain::RecognitionHints& hints) override;

private:
    const std::shared_ptr<domain::GameRecognitionRepository> gemini_;
    const std::shared_ptr<domain::GameRecognitionRepository> openVlm_;
    const std::shared_ptr<domain::GameRecognitionRepository> free_;
    const std::shared_ptr<domain::GameRecognitionRepository> onDevice_;
    domain::SettingsRepository& settings_;
};

}  // namespace cartavo::data
