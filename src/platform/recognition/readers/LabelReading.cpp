#include "platform/recognition/readers/LabelReading.h"

#include "platform/recognition/readers/ReadLines.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace cartavo::platform::readers {
namespace {

// What the engine is told the photo's resolution is: labels photographed at arm's length hold
// text of some 20 to 60 pixels, which the engine reads best taken as print at this density.
constexpr int SOURCE_PPI = 300;
// A pass that reads fewer confident words than this leaves the photo to further passes.
constexpr int ENOUGH_WORDS = 6;
// How confident (0 to 100) the engine must be of a word for it to count as read.
constexpr float CONFIDENT = 70.0f;
// How confident a word the engine finds in its English dictionary must be to count as read.
constexpr float DICTIONARY_CONFIDENT = 40.0f;
constexpr float MAX_SKEW_DEGREES = 15.0f;
constexpr float MIN_SKEW_DEGREES = 2.5f;
// A pass whose lines hold fewer letters of words read than this read hardly a word.
constexpr int LITTLE_WORTH = 12;
// Below this worth, the passes are followed by one over the photo thresholded part by part.
constexpr int LOCAL_THRESHOLD_WORTH = 32;
// The half width in pixels of the part of the small copy each threshold is taken over, and how
// far below its mean brightness print lies: a part about the height of a title's letters.
constexpr int LOCAL_HALF_WIDTH = 12;
constexpr float LOCAL_DEPTH = 0.34f;
// How the small copy is sharpened: over this half width in pixels, by this share of the
// difference from the blurred copy.
constexpr int SHARPEN_HALF_WIDTH = 3;
constexpr float SHARPEN_FRACTION = 0.7f;
// The side in pixels of the tiles the contrast is stretched over, and the least difference of
// darkest and lightest in a tile that is stretched at all (below it a tile is flat ground).
constexpr int CONTRAST_TILE = 40;
constexpr int CONTRAST_MIN_DIFF = 55;
// The side in pixels of the square over which print stands out of its surroundings: wider than
// a stroke of the small copy's titles.
constexpr int HAT_SIZE = 21;
// A line of at least this worth and less wide than this share of the photo may lie on a label
// that fills little of it; the part around it, its width to each side and this many times its
// height above and below, is read again this many times enlarged, for at most SMALL_ITEMS lines.
constexpr int SMALL_ITEM_WORTH = 6;
constexpr int SMALL_ITEM_SHARE = 8;
constexpr int SMALL_ITEM_LINES = 4;
constexpr std::size_t SMALL_ITEMS = 2;
constexpr float SMALL_ITEM_SCALE = 2.0f;
// The long edge of the copy on which big print is read.
constexpr int SMALL_LONG_EDGE = 1100;
// The long edge of the copy on which the biggest print is read.
constexpr int TINY_LONG_EDGE = 600;

struct DestroyPix {
    void operator()(Pix* pix) const noexcept { pixDestroy(&pix); }
};
using PixPtr = std::unique_ptr<Pix, DestroyPix>;

struct DeleteText {
    void operator()(char* text) const noexcept { delete[] text; }
};

PixPtr toPix(const GrayImage& image) {
    PixPtr pix(pixCreate(image.width, image.height, 8));
    if (!pix) return nullptr;
    for (int32_t y = 0; y < image.height; ++y) {
        l_uint32* row = pixGetData(pix.get()) + static_cast<ptrdiff_t>(y) * pixGetWpl(pix.get());
        const uint8_t* from = image.pixels.data() + static_cast<ptrdiff_t>(y) * image.width;
        for (int32_t x = 0; x < image.width; ++x) SET_DATA_BYTE(row, x, from[x]);
    }
    return pix;
}

int lettersIn(std::string_view word) {
    return static_cast<int>(std::count_if(word.begin(), word.end(), [](char c) {
        return std::isalpha(static_cast<unsigned char>(c)) != 0;
    }));
}

std::string_view withoutLineEnd(const char* text) {
    std::string_view content(text);
    while (content.ends_with('\n')) content.remove_suffix(1);
    return content;
}

Reading recognize(TesseractEngines& engines, Pix* pix, tesseract::PageSegMode mode) {
    Reading reading;
    if (pix == nullptr) return reading;
    const auto lease = engines.acquire();
    if (!lease) return reading;
    tesseract::TessBaseAPI& api = lease->api();
    api.SetPageSegMode(mode);
    api.SetImage(pix);
    api.SetSourceResolution(SOURCE_PPI);
    if (api.Recognize(nullptr) != 0) return reading;
    const std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
    if (!it) return reading;
    Line* line = nullptr;
    do {
        if (it->IsAtBeginningOf(tesseract::RIL_TEXTLINE)) {
            line = nullptr;
            const std::unique_ptr<char, DeleteText> text(it->GetUTF8Text(tesseract::RIL_TEXTLINE));
            // A line of blanks or marks only is a place the engine could not read.
            if (text && alnumIn(text.get()) > 0) {
                Line& added = reading.lines.emplace_back();
                it->BoundingBox(tesseract::RIL_TEXTLINE, &added.left, &added.top, &added.right,
                                &added.bottom);
                added.text = std::string(withoutLineEnd(text.get()));
                line = &added;
            }
        }
        const std::unique_ptr<char, DeleteText> word(it->GetUTF8Text(tesseract::RIL_WORD));
        if (!word) continue;
        const int letters = lettersIn(word.get());
        if (letters < 3) continue;
        const float confidence = it->Confidence(tesseract::RIL_WORD);
        if (confidence >= CONFIDENT) ++reading.words;
        if (line != nullptr
            && (confidence >= CONFIDENT
                || (it->WordIsFromDictionary() && confidence >= DICTIONARY_CONFIDENT))) {
            line->worth += letters;
        }
    } while (it->Next(tesseract::RIL_WORD));
    return reading;
}

int worthOf(const Reading& reading) {
    int worth = 0;
    for (const Line& line : reading.lines) worth += line.worth;
    return worth;
}

// The grey image with its contrast stretched over each part of it.
PixPtr contrastStretched(Pix* gray) {
    return PixPtr(
        pixContrastNorm(nullptr, gray, CONTRAST_TILE, CONTRAST_TILE, CONTRAST_MIN_DIFF, 1, 1));
}

// What stands out of its surroundings lighter, as dark print on a light ground, its contrast
// stretched.
PixPtr lighterThanAround(Pix* gray) {
    const PixPtr hat(pixTophat(gray, HAT_SIZE, HAT_SIZE, L_TOPHAT_WHITE));
    if (!hat) return nullptr;
    pixInvert(hat.get(), hat.get());
    return contrastStretched(hat.get());
}

// The lines of a reading that hold a word read.
Reading withWords(Reading reading) {
    std::erase_if(reading.lines, [](const Line& line) { return line.worth == 0; });
    return reading;
}

// The angle in degrees one binary image of the label leans by, 0 when it cannot be told.
float leanOf(Pix* binary) {
    if (binary == nullptr) return 0;
    l_float32 angle = 0;
    l_float32 confidence = 0;
    if (pixFindSkewSweepAndSearch(binary, &angle, &confidence, 4, 2, MAX_SKEW_DEGREES, 1.0f, 0.01f)
        != 0) {
        return 0;
    }
    return angle;
}

// The grey image with its background evened out to one brightness.
PixPtr evenedOut(Pix* gray) {
    return PixPtr(pixBackgroundNormSimple(gray, nullptr, nullptr));
}

// The grey image thresholded part by part (Sauvola); null when that fails.
PixPtr thresholdedPartByPart(Pix* gray) {
    Pix* made = nullptr;
    if (pixSauvolaBinarizeTiled(gray, LOCAL_HALF_WIDTH, LOCAL_DEPTH, 1, 1, nullptr, &made) != 0) {
        return nullptr;
    }
    return PixPtr(made);
}

// The angle of the text lines of `gray` in degrees, 0 when they hardly lean; `evened` and
// `local` are its evened and part-by-part thresholded forms (either may be null). No one binary
// image tells the angle on every photo (a fixed threshold loses print in shade, a local one
// takes in the grain of a desk, edges take in the item's outline under keystone): the middle
// of four leans.
float skewOf(Pix* gray, Pix* evened, Pix* local) {
    std::vector<float> leans;
    const PixPtr fixed(pixConvertTo1(gray, 130));
    leans.push_back(leanOf(fixed.get()));
    const PixPtr evenedBinary(evened != nullptr ? pixConvertTo1(evened, 160) : nullptr);
    leans.push_back(leanOf(evenedBinary.get()));
    leans.push_back(leanOf(local));
    const PixPtr edges(pixSobelEdgeFilter(gray, L_ALL_EDGES));
    const PixPtr edgeBinary(edges ? pixThresholdToBinary(edges.get(), 40) : nullptr);
    if (edgeBinary) pixInvert(edgeBinary.get(), edgeBinary.get());
    leans.push_back(leanOf(edgeBinary.get()));
    std::sort(leans.begin(), leans.end());
    const float angle = (leans[1] + leans[2]) / 2;
    return std::abs(angle) < MIN_SKEW_DEGREES ? 0 : angle;
}

PixPtr rotated(Pix* gray, float degrees) {
    if (degrees == 0) return PixPtr(pixClone(gray));
    constexpr float RADIANS = 3.14159265f / 180.0f;
    return PixPtr(pixRotate(gray, degrees * RADIANS, L_ROTATE_AREA_MAP, L_BRING_IN_WHITE, 0, 0));
}

// The lines of a reading of a copy `factor` times the size, at the size of the original.
Reading scaledBack(Reading reading, float factor) {
    if (factor == 1.0f) return reading;
    for (Line& line : reading.lines) {
        line.left = static_cast<int>(static_cast<float>(line.left) / factor);
        line.top = static_cast<int>(static_cast<float>(line.top) / factor);
        line.right = static_cast<int>(static_cast<float>(line.right) / factor);
        line.bottom = static_cast<int>(static_cast<float>(line.bottom) / factor);
    }
    return reading;
}

// A product code: letters, digits and hyphens, with a hyphen and a digit, 6 to 20 long.
bool looksLikeCode(std::string_view token) {
    if (token.size() < 6 || token.size() > 20) return false;
    bool hyphen = false;
    bool digit = false;
    for (const char c : token) {
        if (c == '-') {
            hyphen = true;
        } else if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
            digit = true;
        } else if (std::isalpha(static_cast<unsigned char>(c)) == 0) {
            return false;
        }
    }
    return hyphen && digit;
}

bool holdsCode(const Line& line) {
    std::size_t start = 0;
    const std::string_view text(line.text);
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        if (looksLikeCode(text.substr(start, end - start))) return true;
        start = end + 1;
    }
    return false;
}

// Each line that looks like a product code, read again alone with only the characters of codes;
// the new reading is added as a line of its own when it differs.
void rereadCodes(TesseractEngines& engines, Pix* pix, Reading& reading) {
    std::vector<Line> added;
    for (const Line& line : reading.lines) {
        if (!holdsCode(line)) continue;
        const int pad = std::max(4, (line.bottom - line.top) / 3);
        const int left = std::max(0, line.left - pad);
        const int top = std::max(0, line.top - pad);
        const int width = std::min(static_cast<int>(pixGetWidth(pix)), line.right + pad) - left;
        const int height = std::min(static_cast<int>(pixGetHeight(pix)), line.bottom + pad) - top;
        if (width <= 0 || height <= 0) continue;
        const auto lease = engines.acquire();
        if (!lease) return;
        tesseract::TessBaseAPI& api = lease->api();
        api.SetPageSegMode(tesseract::PSM_SINGLE_LINE);
        api.SetVariable("tessedit_char_whitelist", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-");
        api.SetImage(pix);
        api.SetSourceResolution(SOURCE_PPI);
        api.SetRectangle(left, top, width, height);
        const std::unique_ptr<char, DeleteText> text(api.GetUTF8Text());
        api.SetVariable("tessedit_char_whitelist", "");
        if (!text) continue;
        const std::string_view read = withoutLineEnd(text.get());
        if (!read.empty() && read != line.text)
            added.push_back({line.left, line.top, line.right, line.bottom, std::string(read)});
    }
    reading.lines.insert(reading.lines.end(), added.begin(), added.end());
}

// A label that fills little of the photo, told by lines of words that lie in small parts of it
// (the most worth first): the part around each read again enlarged, for the small print beside the
// title (its platform, its code). The parts are read at once; a line read there takes the place of
// marks read before.
void rereadSmallItems(TesseractEngines& engines, PassThreads& threads, Pix* pix, Reading& reading) {
    const int width = static_cast<int>(pixGetWidth(pix));
    const int height = static_cast<int>(pixGetHeight(pix));
    std::vector<Line> small;
    for (const Line& line : reading.lines) {
        const int lineWidth = line.right - line.left;
        if (line.worth >= SMALL_ITEM_WORTH && lineWidth > 0 && line.bottom > line.top
            && lineWidth * SMALL_ITEM_SHARE <= width) {
            small.push_back(line);
        }
    }
    std::sort(small.begin(), small.end(),
              [](const Line& a, const Line& b) { return a.worth > b.worth; });
    if (small.size() > SMALL_ITEMS) small.resize(SMALL_ITEMS);
    // Each part enlarged, and where it lies in the photo.
    std::vector<std::pair<PixPtr, std::pair<int, int>>> parts;
    for (const Line& line : small) {
        const int lineWidth = line.right - line.left;
        const int lineHeight = line.bottom - line.top;
        const int left = std::max(0, line.left - lineWidth);
        const int right = std::min(width, line.right + lineWidth);
        const int top = std::max(0, line.top - SMALL_ITEM_LINES * lineHeight);
        const int bottom = std::min(height, line.bottom + SMALL_ITEM_LINES * lineHeight);
        BOX* box = boxCreate(left, top, right - left, bottom - top);
        if (box == nullptr) continue;
        const PixPtr part(pixClipRectangle(pix, box, nullptr));
        boxDestroy(&box);
        const PixPtr enlarged(part ? pixScale(part.get(), SMALL_ITEM_SCALE, SMALL_ITEM_SCALE)
                                   : nullptr);
        PixPtr stretched = enlarged ? contrastStretched(enlarged.get()) : nullptr;
        if (stretched) parts.emplace_back(std::move(stretched), std::make_pair(left, top));
    }
    std::vector<PassThreads::Pending<Reading>> readings;
    for (const auto& [part, at] : parts) {
        readings.push_back(threads.run([&engines, p = part.get()] {
            return recognize(engines, p, tesseract::PSM_SPARSE_TEXT);
        }));
    }
    for (std::size_t i = 0; i < readings.size(); ++i) {
        Reading read = scaledBack(withWords(readings[i].get()), SMALL_ITEM_SCALE);
        const auto [left, top] = parts[i].second;
        for (Line& found : read.lines) {
            found.left += left;
            found.right += left;
            found.top += top;
            found.bottom += top;
        }
        reading = merged(std::move(reading), read);
    }
}

std::string joined(const Reading& reading) {
    std::string text;
    for (const Line& line : reading.lines) {
        if (!text.empty()) text += '\n';
        text += line.text;
    }
    return text;
}

}  // namespace

std::string readLabel(TesseractEngines& engines, PassThreads& threads, const GrayImage& image) {
    const PixPtr gray = toPix(image);
    if (!gray) return {};
    // Big print (a title) reads best small, small print (codes, subtitles) at full size.
    const int longEdge = std::max(image.width, image.height);
    const float factor =
        longEdge > SMALL_LONG_EDGE * 5 / 4 ? static_cast<float>(SMALL_LONG_EDGE) / longEdge : 1.0f;
    PixPtr small(factor == 1.0f ? pixClone(gray.get()) : pixScale(gray.get(), factor, factor));
    if (!small) return {};
    // Light falling off across the label leaves the print of its dark side below the engine's
    // threshold: the background evened out to one brightness first. The evened copy and the one
    // thresholded part by part tell the skew too, and serve the passes as they are when the
    // photo needs no straightening.
    PixPtr evened = evenedOut(small.get());
    PixPtr partByPart = thresholdedPartByPart(small.get());
    const float skew = skewOf(small.get(), evened.get(), partByPart.get());
    const PixPtr full = rotated(gray.get(), skew);
    if (skew != 0) {
        small = rotated(small.get(), skew);
        evened = evenedOut(small.get());
        partByPart.reset();
    }
    // A photo out of focus under uneven light: the contrast stretched part by part, then the
    // smeared strokes sharpened.
    const PixPtr stretched = contrastStretched(small.get());
    const PixPtr sharpened(
        stretched ? pixUnsharpMaskingGray(stretched.get(), SHARPEN_HALF_WIDTH, SHARPEN_FRACTION)
                  : nullptr);
    // Light print over art, glare, or a grid of thin lines that break its letters up: what
    // stands out lighter than its surroundings, as dark print on an even ground.
    const PixPtr light = lighterThanAround(small.get());
    if (!full || !small || !evened || !sharpened || !light) return {};

    // A title filling half the label is too big for the engine even on the small copy.
    const float tinyFactor = static_cast<float>(TINY_LONG_EDGE) / longEdge;
    const PixPtr tiny(pixScale(small.get(), tinyFactor / factor, tinyFactor / factor));
    auto big =
        threads.run([&] { return recognize(engines, tiny.get(), tesseract::PSM_SPARSE_TEXT); });
    auto sparse = threads.run([&] {
        Reading read = recognize(engines, evened.get(), tesseract::PSM_SPARSE_TEXT);
        // Evening out smears small or thin print over a busy background: where it leaves
        // hardly a word, the label is read as it was as well.
        if (worthOf(read) < LITTLE_WORTH) {
            read = merged(std::move(read),
                          recognize(engines, small.get(), tesseract::PSM_SPARSE_TEXT));
        }
        return read;
    });
    auto sharp = threads.run(
        [&] { return recognize(engines, sharpened.get(), tesseract::PSM_SPARSE_TEXT); });
    auto lightPrint =
        threads.run([&] { return recognize(engines, light.get(), tesseract::PSM_SPARSE_TEXT); });
    Reading best = recognize(engines, full.get(), tesseract::PSM_AUTO);
    best = merged(std::move(best), scaledBack(sparse.get(), factor));
    best = merged(std::move(best), scaledBack(sharp.get(), factor));
    // Over busy art this pass reads marks everywhere: only its lines of words count.
    best = merged(std::move(best), scaledBack(withWords(lightPrint.get()), factor));
    // Read coarsely, small print comes out as bits: this pass only fills places left unread.
    best = merged(std::move(best), scaledBack(big.get(), tinyFactor), false);
    Pix* bestPix = full.get();
    // Where the passes read hardly a word, a threshold of its own for each part of the photo
    // (glare beside shade, dark print over busy art), read beside the turns.
    PassThreads::Pending<Reading> local;
    if (worthOf(best) < LOCAL_THRESHOLD_WORTH) {
        if (!partByPart) partByPart = thresholdedPartByPart(small.get());
        if (partByPart) {
            local = threads.run([&engines, p = partByPart.get()] {
                return recognize(engines, p, tesseract::PSM_SPARSE_TEXT);
            });
        }
    }

    std::vector<PixPtr> turns;
    if (best.words < ENOUGH_WORDS) {
        // The photo taken sideways or upside down: the three quarter turns at once, the one
        // that reads most replacing the upright reading when it reads more.
        for (const int quads : {1, 2, 3}) turns.emplace_back(pixRotateOrth(small.get(), quads));
        std::vector<PassThreads::Pending<Reading>> readings;
        for (const PixPtr& pix : turns) {
            readings.push_back(threads.run(
                [&engines, p = pix.get()] { return recognize(engines, p, tesseract::PSM_AUTO); }));
        }
        for (std::size_t i = 0; i < readings.size(); ++i) {
            Reading turn = readings[i].get();
            if (turn.words > best.words) {
                best = std::move(turn);
                bestPix = turns[i].get();
            }
        }
    }
    if (local.valid()) {
        Reading read = scaledBack(local.get(), factor);
        if (bestPix == full.get()) best = merged(std::move(best), read);
    }
    if (bestPix == full.get()) rereadSmallItems(engines, threads, full.get(), best);
    if (bestPix == full.get()) rereadCodes(engines, bestPix, best);
    return joined(best);
}

}  // namespace cartavo::platform::readers
