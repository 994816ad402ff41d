#include "platform/recognition/PixelReadersLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/recognition/barcode/ZbarBarcodeReader.h"
#include "platform/recognition/ocr/TesseractTextRecognizer.h"
#include "support/photos/LabelPhoto.h"
#include "util/AppLog.h"
#include "util/SharedLibrary.h"
#include "util/concurrent/Dispatchers.h"

namespace cartavo::platform {
namespace {

using testing::LabelPhoto;
using testing::Symbology;

bool anyLineHas(const std::vector<std::string>& lines, const std::string& part) {
    return std::ranges::any_of(lines,
                               [&](const auto& l) { return l.find(part) != std::string::npos; });
}

TEST(PixelReadersLoaderTest, AModuleThatCannotGiveTheReadersIsAnErrorThatNamesItAndWhy) {
    struct Case {
        const char* name;
        const char* module;
        const char* reason;  // a part of the error that says why
    };
    const Case cases[] = {
        {"no such file", "cartavo_no_such_readers", "libcartavo_no_such_readers.so is missing"},
        {"a module without the readers' entry point", "cartavo_test_module",
         readers::PIXEL_READERS_ENTRY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        util::AppLog::Capture log(true);
        try {
            (void)PixelReadersLoader::load(c.module);
            ADD_FAILURE() << "loaded";
        } catch (const util::SharedLibraryError& error) {
            const std::string what = error.what();
            EXPECT_NE(what.find(c.module), std::string::npos) << what;
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
        }
        EXPECT_TRUE(anyLineHas(log.lines(), c.module));
    }
}

readers::PixelReaders& missingReaders() {
    return PixelReadersLoader::load("cartavo_no_such_readers");
}

TEST(PixelReadersLoaderTest, ReadersWithoutTheirModuleReadNothingAndSaySo) {
    LabelPhoto photo;
    photo.texts = {{"SUPER MARIO WORLD", 120, 80, 64, true}};
    photo.barcodes = {{Symbology::EAN_13, "4006381333931", 400, 400}};
    const auto jpeg = photo.jpeg();
    // The same photo reads with the app's module, so what follows is the loader's doing.
    ASSERT_EQ(ZbarBarcodeReader(util::Dispatchers::background()).read(jpeg), "4006381333931");
    ASSERT_NE(TesseractTextRecognizer(util::Dispatchers::background()).recognize(jpeg), "");

    util::AppLog::Capture log(true);
    EXPECT_EQ(ZbarBarcodeReader(util::Dispatchers::background(), missingReaders).read(jpeg),
              std::nullopt);
    EXPECT_EQ(
        TesseractTextRecognizer(util::Dispatchers::background(), missingReaders).recognize(jpeg),
        "");
    EXPECT_THROW((void)ZbarBarcodeReader::scan(GrayImage{1, 1, {0}}, missingReaders),
                 util::SharedLibraryError);
    const auto lines = log.lines();
    EXPECT_EQ(
        std::ranges::count_if(
            lines,
            [](const auto& l) { return l.find("cartavo_no_such_readers") != std::string::npos; }),
        3)
        << "one line for each reading";
}

}  // namespace
}  // namespace cartavo::platform
