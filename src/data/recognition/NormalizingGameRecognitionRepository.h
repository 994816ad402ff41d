#pragma once

#include <memory>

#include "data/image/ImageNormalizer.h"
#include "data/recognition/OriginalPhotoRecognition.h"
#include "domain/repository/GameRecognitionRepository.h"

namespace cartavo::data {

/// The head of the recognition chain: brings the photo to the chain's size and quality (1280
/// pixels, JPEG quality 85, as the container makes its normaliser) and hands it inwards with the
/// same hints. Bytes that are no image come through unchanged, as the normaliser gives them. An
/// inner member that reads the original photo too (OriginalPhotoRecognition) gets both.
///
/// Threads: stateless; any number of recognitions at once from worker threads; blocks while the
/// normaliser and the inner member work. Catches nothing: the inner member's result and
/// failures, and util::Cancelled, reach the caller unchanged.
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
        const std::vector<uint8_t> normalised = normalizer_.normalize(image);
        if (withOriginal_ != nullptr)
            return withOriginal_->recognizeWithOriginal(normalised, image, hints);
        return inner_->recognize(normalised, hints);
    }

private:
    const std::shared_ptr<domain::GameRecognitionRepository> inner_;
    OriginalPhotoRecognition* const withOriginal_;
    ImageNormalizer& normalizer_;
};

}  // namespace cartavo::data
