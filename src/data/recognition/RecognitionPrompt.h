#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "domain/model/RecognitionHints.h"

namespace cartavo::data {

/// The prompt every vision-language model gets beside the photo: the fixed instruction text,
/// which asks for the JSON answer that parseRecognizedGameJson reads, followed by the evidence
/// read on the device (the label text, a product code, the retail barcode and the listing titles
/// found for it).
///
/// Thread contract: pure and stateless; any number of calls may run at once from any thread.
/// Nothing fails but allocation.
class RecognitionPrompt {
public:
    /// The instruction text: 20 lines, 1370 characters, no line feed after the last line.
    static const std::string_view INSTRUCTION;

    // Limits, in characters (UTF-16 code units). A cut never splits a character: one that would
    // straddle the limit is left out.
    static constexpr std::size_t MAX_OCR_LINES = 40;
    static constexpr std::size_t MAX_OCR_CHARS = 1200;
    static constexpr std::size_t MAX_LISTING_TITLES = 5;
    static constexpr std::size_t MAX_LISTING_TITLE_CHARS = 120;

    /// The instruction text, then, each only when there is something to say: the condensed label
    /// text in triple quotes, the product code with its platform (and region), and the barcode
    /// with the first listing titles.
    [[nodiscard]] static std::string build(const domain::RecognitionHints& hints);

    /// The label text cut down to what can help: lines (split at LF, CR or CRLF) trimmed, those
    /// under 2 characters or without a letter or digit dropped, repeats dropped (the first stays
    /// in place), the first MAX_OCR_LINES joined by LF and cut to MAX_OCR_CHARS. May be empty.
    [[nodiscard]] static std::string condenseOcr(std::string_view text);
};

}  // namespace cartavo::data
