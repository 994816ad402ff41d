// libFuzzer target over the text reader's entry point: whatever the photo's bytes, reading ends
// in well-formed UTF-8 lines joined by single line feeds, none empty and none after the last (or
// the empty text), never in a crash, a failure or memory the input cannot justify.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/recognition/ocr/TesseractTextRecognizer.h"
#include "util/concurrent/ThreadPool.h"
#include "util/text/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Never destroyed: Tesseract's own caches end with the process, before any static of ours
    // could give its engines back.
    static auto& recognizer =
        *new cartavo::platform::TesseractTextRecognizer(*new cartavo::util::ThreadPool(1));
    const std::string text = recognizer.recognize(std::vector<uint8_t>(data, data + size));
    if (!cartavo::util::isValidUtf8(text)) __builtin_trap();
    if (!text.empty() && (text.front() == '\n' || text.back() == '\n')) __builtin_trap();
    if (text.find("\n\n") != std::string::npos) __builtin_trap();
    return 0;
}
