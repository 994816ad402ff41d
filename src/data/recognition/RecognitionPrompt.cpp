#include "data/recognition/RecognitionPrompt.h"

#include <unordered_set>
#include <vector>

#include "util/text/Unicode.h"
#include "util/text/Utf8.h"

namespace cartavo::data {
namespace {

// The model is asked for exactly what the answer parser reads; change them together.
constexpr std::string_view INSTRUCTION_TEXT =
    "You are an expert in retro video games. Analyze the image \u2014 it may show a cartridge,\n"
    "disc, box art, jewel case, or label. Identify the specific game and return JSON only.\n"
    "\n"
    "Fields:\n"
    "- candidates: 1 to 3 possible matches, most likely first. Add alternatives only when you\n"
    "  are genuinely unsure (similar titles, sequels, regional variants, compilations). Each "
    "has:\n"
    "  - title: the canonical English release title (e.g., \"Super Mario World\", \"Chrono "
    "Trigger\")\n"
    "  - platform: the console/system (e.g., \"SNES\", \"Nintendo 64\", \"PlayStation\", \"Sega "
    "Genesis\")\n"
    "  - region: \"NTSC-U\", \"NTSC-J\", \"PAL\", or null if unclear\n"
    "  - releaseYear: 4-digit year of first release for this region, or null\n"
    "  - confidence: 0.0 to 1.0 \u2014 how certain you are of this candidate\n"
    "- condition: which copy the photo shows. Answer \"loose\" ONLY if a bare cartridge or disc "
    "is\n"
    "  visible and no box or case. If the photo shows the box (front, back or spine) or a case,\n"
    "  answer \"cib\" even when the cartridge itself isn't visible. \"new\" = factory sealed "
    "(shrink\n"
    "  wrap or seal). If you only see artwork and can't tell what the item is, answer "
    "\"unknown\".\n"
    "- labelCode: the product/serial code printed on the label, box or disc\n"
    "  (e.g., \"SNS-MW-USA\", \"SLUS-00067\"), or null if none is visible\n"
    "- notFound: true if no retro game is identifiable, false otherwise\n"
    "\n"
    "If notFound is true, return an empty candidates list.";

constexpr std::string_view TRIPLE_QUOTE = "\"\"\"";
constexpr std::string_view LISTINGS_CLOSING =
    "These almost certainly name this game: use them to determine the exact title, platform and "
    "region, ignoring seller words like condition or \"CIB\".";

bool hasLetterOrDigit(std::string_view line) {
    for (std::size_t pos = 0; pos < line.size();) {
        if (util::isLetterOrDigit(util::decodeUtf8(line, pos))) return true;
    }
    return false;
}

}  // namespace

const std::string_view RecognitionPrompt::INSTRUCTION = INSTRUCTION_TEXT;

std::string RecognitionPrompt::condenseOcr(std::string_view text) {
    std::vector<std::string_view> kept;
    std::unordered_set<std::string_view> seen;
    std::size_t start = 0;
    while (start <= text.size() && kept.size() < MAX_OCR_LINES) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        const std::string_view line = util::trim(text.substr(start, end - start));
        if (util::utf16Length(line) >= 2 && hasLetterOrDigit(line) && seen.insert(line).second) {
            kept.push_back(line);
        }
        if (end == text.size()) break;
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    std::string joined;
    for (const std::string_view line : kept) {
        if (!joined.empty()) joined += '\n';
        joined += line;
    }
    return std::string(util::takeUtf16(joined, MAX_OCR_CHARS));
}

std::string RecognitionPrompt::build(const domain::RecognitionHints& hints) {
    std::string prompt(INSTRUCTION);
    if (const std::string ocr = condenseOcr(hints.ocrText); !ocr.empty()) {
        prompt +=
            "\n\nText read from the image by on-device OCR (may contain recognition "
            "errors):\n";
        prompt += TRIPLE_QUOTE;
        prompt += '\n';
        prompt += ocr;
        prompt += '\n';
        prompt += TRIPLE_QUOTE;
    }
    if (hints.labelCode) {
        prompt += "\n\nA product code was found on the label: ";
        prompt += hints.labelCode->code;
        prompt += " \u2014 this identifies the platform as ";
        prompt += hints.labelCode->platform;
        if (hints.labelCode->region) {
            prompt += " and the region as ";
            prompt += *hints.labelCode->region;
        }
        prompt += ". Trust it over visual impressions.";
    }
    if (hints.barcode) {
        prompt += "\n\nA retail barcode was read from the packaging: ";
        prompt += *hints.barcode;
        prompt += '.';
        const std::size_t titles = std::min(hints.barcodeListingTitles.size(), MAX_LISTING_TITLES);
        if (titles > 0) {
            prompt += " Marketplace listings with this exact barcode are titled:\n";
            for (std::size_t i = 0; i < titles; ++i) {
                prompt += "- ";
                prompt += util::takeUtf16(hints.barcodeListingTitles[i], MAX_LISTING_TITLE_CHARS);
                prompt += '\n';
            }
            prompt += LISTINGS_CLOSING;
        }
    }
    return prompt;
}

}  // namespace cartavo::data
