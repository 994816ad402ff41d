#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/recognition/OriginalPhotoRecognition.h"
#include "data/recognition/barcode/BarcodeReader.h"
#include "data/recognition/barcode/BarcodeTitleLookup.h"
#include "data/recognition/evidence/CatalogCorroboration.h"
#include "data/recognition/evidence/TitleProof.h"
#include "data/recognition/ocr/TextRecognizer.h"
#include "domain/repository/GameCatalogRepository.h"
#include "util/concurrent/SystemTime.h"
#include "util/concurrent/TimeSource.h"

namespace cartavo::data {

/// The evidence layer of the recognition chain. Before the model is asked it reads the label's
/// text, the retail barcode and the marketplace titles of that barcode, all at once and each
/// under a time limit, and hands them inwards as hints with the product code found in the text.
/// Then it weighs the answer against the same evidence: the product code completes platform and
/// region, the barcode is attached, an answer that needs proof is proved on the label or capped
/// at UNPROVEN_CAP, an uncertain one is corroborated against the catalog, and when the model
/// service failed the game is looked for in the catalog from the text alone (the barcode read
/// going with the game found). The text and the barcode are read from the original photo, the
/// model gets the normalised one.
///
/// Time limits: the text is waited for at most `hintTextTimeoutMillis` (2000) before the model is
/// asked, the barcode read at most BARCODE_TIMEOUT_MS and its titles `barcodeTitlesTimeoutMillis`
/// (2500) after it, so the model request starts at most 4000 ms after the photo with the
/// defaults. The text wait only stops waiting: the reading goes on, and an uncertain answer
/// waits for it LABEL_TEXT_TIMEOUT_MS more, a failed one FALLBACK_TEXT_TIMEOUT_MS more, only when
/// its text was not ready. The barcode read and the title lookup are cancelled at their limits;
/// the readers' own work may finish on its worker afterwards and is dropped.
///
/// Threads: keeps nothing between requests; any number of recognitions at once from worker
/// threads. Each request's readings run as tasks on the io pool, all ended before recognize
/// returns, however it returns. Errors: failing or silent readers and lookups count as nothing
/// read; a failing catalog as nothing found; the inner recognizer's failures reach the caller.
/// Cancellation of the caller ends every task of the request and throws util::Cancelled.
class OcrAssistedGameRecognitionRepository final : public OriginalPhotoRecognition {
public:
    static constexpr std::string_view TAG = "OcrAssistedRecognition";
    static constexpr int64_t DEFAULT_HINT_TEXT_TIMEOUT_MS = 2000;
    static constexpr int64_t BARCODE_TIMEOUT_MS = 1500;
    static constexpr int64_t DEFAULT_BARCODE_TITLES_TIMEOUT_MS = 2500;
    static constexpr int64_t LABEL_TEXT_TIMEOUT_MS = 1500;
    static constexpr int64_t FALLBACK_TEXT_TIMEOUT_MS = 8000;
    /// The highest confidence of an answer whose title was not proved.
    static constexpr float UNPROVEN_CAP = 0.5f;

    /// What was gathered before the model was asked.
    struct Evidence {
        /// Empty when nothing was read in time.
        std::string ocrText;
        std::optional<std::string> barcode;
        std::vector<std::string> barcodeTitles;

        bool operator==(const Evidence&) const = default;
    };

    /// The references must outlive this; `time` measures every limit.
    OcrAssistedGameRecognitionRepository(
        std::shared_ptr<domain::GameRecognitionRepository> inner, TextRecognizer& textRecognizer,
        domain::GameCatalogRepository& catalog, BarcodeReader& barcodeReader,
        BarcodeTitleLookup& barcodeTitleLookup,
        int64_t hintTextTimeoutMillis = DEFAULT_HINT_TEXT_TIMEOUT_MS,
        int64_t barcodeTitlesTimeoutMillis = DEFAULT_BARCODE_TITLES_TIMEOUT_MS,
        const util::TimeSource& time = util::SystemTime::instance());

    [[nodiscard]] domain::RecognitionResult recognizeWithOriginal(
        const std::vector<uint8_t>& image, const std::vector<uint8_t>& original,
        const domain::RecognitionHints& hints) override;

private:
    const std::shared_ptr<domain::GameRecognitionRepository> inner_;
    TextRecognizer& textRecognizer_;
    BarcodeReader& barcodeReader_;
    BarcodeTitleLookup& barcodeTitleLookup_;
    const int64_t hintTextTimeoutMillis_;
    const int64_t barcodeTitlesTimeoutMillis_;
    const util::TimeSource& time_;
    const TitleProof proof_;
    const CatalogCorroboration corroboration_;
};

/// "Evidence(ocrText=..., barcode=..., barcodeTitles=[...])".
[[nodiscard]] std::string toString(const OcrAssistedGameRecognitionRepository::Evidence& e);

}  // namespace cartavo::data
