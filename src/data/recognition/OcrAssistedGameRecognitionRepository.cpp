#include "data/recognition/OcrAssistedGameRecognitionRepository.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <utility>
#include <variant>

#include "data/catalog/PlatformAlias.h"
#include "data/recognition/LabelCodeParser.h"
#include "util/AppLog.h"
#include "util/concurrent/Cancelled.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/TaskScope.h"
#include "util/concurrent/WithTimeout.h"
#include "util/text/TextForm.h"
#include "util/text/Utf8.h"

namespace cartavo::data {
namespace {

using std::chrono::milliseconds;

bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
}

// The text of the reading, waiting for it at most `limit`; the empty text when it is not there.
std::string textWithin(const util::Deferred<std::string>& ocr, const util::TimeSource& time,
                       int64_t limitMillis) {
    return ocr.awaitFor(time, milliseconds(limitMillis)).value_or(std::string());
}

// The product code of a label's text, its common misreads mended when it reads as none.
std::optional<domain::LabelCode> codeIn(std::string_view text) {
    if (auto code = LabelCodeParser::parse(text)) return code;
    return LabelCodeParser::parse(LabelCodeParser::repairMisreads(text));
}

std::string nullOr(const std::optional<std::string>& text) {
    return text.value_or("null");
}

}  // namespace

OcrAssistedGameRecognitionRepository::OcrAssistedGameRecognitionRepository(
    std::shared_ptr<domain::GameRecognitionRepository> inner, TextRecognizer& textRecognizer,
    domain::GameCatalogRepository& catalog, BarcodeReader& barcodeReader,
    BarcodeTitleLookup& barcodeTitleLookup, int64_t hintTextTimeoutMillis,
    int64_t barcodeTitlesTimeoutMillis, const util::TimeSource& time)
    : inner_(std::move(inner)),
      textRecognizer_(textRecognizer),
      barcodeReader_(barcodeReader),
      barcodeTitleLookup_(barcodeTitleLookup),
      hintTextTimeoutMillis_(hintTextTimeoutMillis),
      barcodeTitlesTimeoutMillis_(barcodeTitlesTimeoutMillis),
      time_(time),
      proof_(catalog),
      corroboration_(catalog, proof_) {}

domain::RecognitionResult OcrAssistedGameRecognitionRepository::recognizeWithOriginal(
    const std::vector<uint8_t>& image, const std::vector<uint8_t>& original,
    const domain::RecognitionHints& hints) {
    // Every task of the request lives in this scope, which ends them all on every way out.
    auto scope = util::TaskScope::structured(util::Dispatchers::io());
    // Small print (product codes, subtitles) does not survive the scaling to 1280 pixels either:
    // the text is read from the original too.
    const util::Deferred<std::string> ocr = scope.async([this, &original] {
        return util::orFallback([&] { return textRecognizer_.recognize(original); }, std::string());
    });

    // The barcode side: the read, then the titles of what it found, each under its own limit.
    const auto barcodeSide = scope.async([this, &original] {
        std::optional<std::string> gtin = util::orFallback(
            [&] {
                return util::withTimeout(time_, milliseconds(BARCODE_TIMEOUT_MS),
                                         [&] { return barcodeReader_.read(original); });
            },
            std::optional<std::string>());
        std::vector<std::string> titles;
        if (gtin) {
            titles = util::orFallback(
                [&] {
                    return util::withTimeout(time_, milliseconds(barcodeTitlesTimeoutMillis_),
                                             [&] { return barcodeTitleLookup_.titlesFor(*gtin); });
                },
                std::vector<std::string>());
        }
        return std::make_pair(std::move(gtin), std::move(titles));
    });
    Evidence evidence;
    evidence.ocrText = textWithin(ocr, time_, hintTextTimeoutMillis_);
    std::tie(evidence.barcode, evidence.barcodeTitles) = barcodeSide.await();

    domain::RecognitionHints modelHints;
    modelHints.ocrText = isBlank(hints.ocrText) ? evidence.ocrText : hints.ocrText;
    modelHints.labelCode = hints.labelCode ? hints.labelCode : codeIn(evidence.ocrText);
    modelHints.barcode = hints.barcode ? hints.barcode : evidence.barcode;
    modelHints.barcodeListingTitles =
        hints.barcodeListingTitles.empty() ? evidence.barcodeTitles : hints.barcodeListingTitles;
    util::AppLog::log(TAG, [&] {
        return "OCR " + std::to_string(util::utf16Length(evidence.ocrText)) + " chars, labelCode="
               + (modelHints.labelCode ? toString(*modelHints.labelCode) : "null")
               + ", barcode=" + nullOr(modelHints.barcode) + " ("
               + std::to_string(modelHints.barcodeListingTitles.size()) + " listing titles)";
    });

    domain::RecognitionResult answer = inner_->recognize(image, modelHints);

    if (std::holds_alternative<domain::NotFound>(answer)) {
        ocr.cancel();
        return answer;
    }
    if (const auto* failed = std::get_if<domain::Failed>(&answer)) {
        std::string text = evidence.ocrText;
        if (isBlank(text)) text = textWithin(ocr, time_, FALLBACK_TEXT_TIMEOUT_MS);
        ocr.cancel();
        const auto code = modelHints.labelCode ? modelHints.labelCode : codeIn(text);
        domain::RecognitionResult named = corroboration_.ocrFallback(text, code, *failed);
        // The barcode read goes with the game, for the saved scan and its pricing.
        if (auto* identified = std::get_if<domain::Identified>(&named)) {
            identified->barcode = modelHints.barcode;
        }
        return named;
    }

    domain::Identified result = std::get<domain::Identified>(std::move(answer));
    const bool confident =
        !result.needsProof && result.game.confidence >= domain::RecognizedGame::LOW_CONFIDENCE;
    std::string labelText = evidence.ocrText;
    if (!confident && isBlank(labelText)) {
        labelText = textWithin(ocr, time_, LABEL_TEXT_TIMEOUT_MS);
    }
    ocr.cancel();

    std::optional<domain::LabelCode> code = modelHints.labelCode;
    if (!code) code = codeIn(labelText);
    if (!code && result.labelCode) code = LabelCodeParser::parse(*result.labelCode);
    if (code) {
        if (!PlatformAlias::resolve(result.game.platform)) result.game.platform = code->platform;
        if (!result.game.region) result.game.region = code->region;
    }
    result.barcode = modelHints.barcode;

    if (result.needsProof) {
        auto proved = proof_.prove(result, labelText, code, modelHints.barcodeListingTitles);
        if (!proved) {
            float& confidence = result.game.confidence;
            if (!std::isnan(confidence) && confidence > UNPROVEN_CAP) confidence = UNPROVEN_CAP;
            return result;
        }
        result = std::move(*proved);
    }
    if (result.game.confidence >= domain::RecognizedGame::LOW_CONFIDENCE) return result;
    return corroboration_.corroborate(result, labelText, code, modelHints.barcodeListingTitles);
}

std::string toString(const OcrAssistedGameRecognitionRepository::Evidence& e) {
    return util::RecordText("Evidence")
        .add("ocrText", e.ocrText)
        .add("barcode", e.barcode)
        .add("barcodeTitles", e.barcodeTitles)
        .str();
}

}  // namespace cartavo::data
