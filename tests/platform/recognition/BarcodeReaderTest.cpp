#include "platform/recognition/barcode/ZbarBarcodeReader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/photos/LabelPhoto.h"
#include "util/concurrent/Dispatchers.h"

namespace cartavo::platform {
namespace {

using testing::LabelPhoto;
using testing::PrintedBarcode;
using testing::PrintedText;
using testing::Symbology;

// A box front with a title above its barcode.
LabelPhoto boxWith(std::vector<PrintedBarcode> barcodes) {
    LabelPhoto photo;
    photo.texts = {{"SUPER MARIO WORLD", 120, 80, 64, true}};
    photo.barcodes = std::move(barcodes);
    return photo;
}

struct Case {
    const char* name;
    std::vector<uint8_t> photo;
    std::optional<std::string> expected;
};

TEST(BarcodeReaderTest, ReadsRetailBarcodesFromPhotos) {
    auto turned = boxWith({{Symbology::EAN_13, "4006381333931", 400, 400}});
    turned.rotationDegrees = 4;
    // Out of focus by about half a bar's width (zbar gives up near two thirds).
    auto blurred = boxWith({{Symbology::EAN_13, "4006381333931", 400, 400}});
    blurred.blurRadius = 1;
    // A full-size camera photo whose bars are too fine to survive scaling to 1280 pixels.
    auto fullSize = boxWith({{Symbology::EAN_13, "5901234123457", 1600, 1400, 2, 200}});
    fullSize.width = 4032;
    fullSize.height = 3024;
    auto sideways = boxWith({{Symbology::EAN_8, "96385074", 400, 400}});
    sideways.rotationDegrees = 90;

    const Case cases[] = {
        {"EAN-13", boxWith({{Symbology::EAN_13, "4006381333931", 400, 400}}).jpeg(),
         "4006381333931"},
        {"UPC-A comes back as its 12 digits",
         boxWith({{Symbology::UPC_A, "036000291452", 400, 400}}).jpeg(), "036000291452"},
        {"EAN-8", boxWith({{Symbology::EAN_8, "96385074", 400, 400}}).jpeg(), "96385074"},
        {"UPC-E comes back expanded", boxWith({{Symbology::UPC_E, "04252614", 400, 400}}).jpeg(),
         "042100005264"},
        {"turned 4 degrees", turned.jpeg(), "4006381333931"},
        {"blurred", blurred.jpeg(), "4006381333931"},
        {"full-size photo", fullSize.jpeg(), "5901234123457"},
        {"quarter turn", sideways.jpeg(), "96385074"},
        {"PNG", boxWith({{Symbology::EAN_13, "4006381333931", 400, 400}}).png(), "4006381333931"},
        {"no barcode", boxWith({}).jpeg(), std::nullopt},
        {"empty bytes", {}, std::nullopt},
        {"bytes that are no image", std::vector<uint8_t>(4096, 0x5A), std::nullopt},
    };
    ZbarBarcodeReader reader(util::Dispatchers::background());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reader.read(c.photo), c.expected);
    }
}

TEST(BarcodeReaderTest, TwoBarcodesGiveTheFirstThatZbarLists) {
    const auto photo = boxWith({{Symbology::EAN_13, "4006381333931", 100, 400},
                                {Symbology::EAN_8, "96385074", 800, 400}})
                           .render();
    GrayImage gray{photo.width(), photo.height(), {}};
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x) gray.pixels.push_back(qGray(photo.pixel(x, y)));
    }
    const auto symbols = ZbarBarcodeReader::scan(gray);
    ASSERT_EQ(symbols.size(), 2u);
    const auto first = data::firstGtin(symbols);
    ASSERT_TRUE(first);
    EXPECT_TRUE(*first == "4006381333931" || *first == "96385074") << *first;

    ZbarBarcodeReader reader(util::Dispatchers::background());
    EXPECT_EQ(reader.read(testing::jpegOf(photo, 92)), first);
}

}  // namespace
}  // namespace cartavo::platform
