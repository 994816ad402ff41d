#pragma once

#include <memory>

#include "data/image/ImageNormalizer.h"
#include "data/image/UnreadablePhotoException.h"
#include "data/recognition/OriginalPhotoRecognition.h"
#include "domain/repository/GameRecognitionRepository.h"

namespace cartavo::data {

/// The head of the recognition chain: brings the photo to the chain's size and quality (1280
/// pixels, JPEG quality 85, as the container makes its normaliser) and hands it inwards with the
/// same hints. A photo the normaliser refuses goes no further: the result is Failed with the
/// active language's "photo can't be read" text, so that no model is sent bytes that are no
/// photo. An inner member that reads the original photo too (OriginalPhotoRecognition) gets both.
///
/// Threads: stateless; any number of recognitions at once from worker threads; blocks while the
/// normaliser and the inner member work. Catches only the normaliser's refusal: the inner
/// member's result and failures, and util::Cancelled, reach the caller unchanged.
class NormalizingGameRecognitionRepository final : public domain::GameRecognitionRepository {
public:
    /// `normalizer` must outlive this.
    NormalizingGameRecognitionRepository(std::shared_ptr<domain::GameRecognitionRepository> inner,
                                         ImageNormalizer& normalizer)
        : inner_(std::move(inner)),
          withOriginal_(dynamic_cast<OriginalPhotoRecognition*>(inner_.get())),
          normalizer_(normalizer) {}

    [[nodiscard]] domain::RecognitionResult recognize(
        const std::vector<uint8_t>& image, const domain::RecognitionHints& hints) override {
        std::vector<uint8_t> normalised;
        try {
            normalised = normalizer_.normalize(image);
        } catch (const UnreadablePhotoException& refused) {
            return refusedPhoto(refused);
        }
        if (withOriginal_ != nullptr)
            return withOriginal_->recognizeWithOriginal(normalised, image, hints);
        return inner_->recognize(normalised, hints);
    }

private:
    [[nodiscard]] static domain::RecognitionResult refusedPhoto(
        const UnreadablePhotoException& refused);

    const std::shared_ptr<domain::GameRecognitionRepository> inner_;
    OriginalPhotoRecognition* const withOriginal_;
    ImageNormalizer& normalizer_;
};

}  // namespace cartavo::data
