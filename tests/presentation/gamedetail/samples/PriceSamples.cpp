#include "PriceSamples.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <chrono>
#include <stdexcept>

#include "support/PricingAnswers.h"
#include "util/time/Clock.h"

namespace cartavo::presentation::samples {
namespace {

using domain::ItemCondition;
using domain::PriceListing;
using domain::Source;

const util::Clock& clock() {
    return util::SystemClock::instance();
}

PriceListing listing(ItemCondition condition, const char* wording, int64_t cents,
                     std::optional<int64_t> shipping, const char* title, int picture,
                     bool barcode = false) {
    return PriceListing{
        .source = Source::EBAY,
        .condition = wording,
        .priceCents = cents,
        .currency = "USD",
        .url = "https://www.ebay.com/itm/" + std::to_string(100000 + picture),
        .title = title,
        .itemCondition = condition,
        .shippingCents = shipping,
        .imageUrl = "https://i.ebayimg.com/sample/" + std::to_string(picture) + ".png",
        .matchedByBarcode = barcode,
    };
}

domain::GamePricing samplePricing() {
    domain::GamePricing pricing = testing::guideAnswer(
        domain::Market::US,
        {{ItemCondition::LOOSE, 2450}, {ItemCondition::CIB, 5600}, {ItemCondition::NEW, 29000}});
    const char* loose = "Super Mario World SNES Super Nintendo Authentic Cartridge";
    pricing.ebayListings = {
        listing(ItemCondition::LOOSE, "Pre-owned", 1899, 0, loose, 1, true),
        listing(ItemCondition::LOOSE, "Pre-owned", 1995, 450, "Super Mario World (SNES) tested", 2),
        listing(ItemCondition::LOOSE, "Pre-owned", 2149, std::nullopt, "SNES Super Mario World", 3),
        listing(ItemCondition::LOOSE, "Pre-owned", 2200, 0, "Super Mario World cart only", 4),
        listing(ItemCondition::LOOSE, "Good", 2399, 399, "Super Mario World - Nintendo SNES", 5),
        listing(ItemCondition::LOOSE, "Pre-owned", 2499, 0, loose, 6),
        listing(ItemCondition::LOOSE, "Very good", 2650, 500, "Super Mario World SNES clean label",
                7),
        listing(ItemCondition::LOOSE, "Pre-owned", 2799, 0, "Super Mario World Super NES", 8),
        listing(ItemCondition::CIB, "Pre-owned", 5499, 0, "Super Mario World complete in box CIB",
                9),
        listing(ItemCondition::CIB, "Very good", 5999, 650, "SNES Super Mario World box manual",
                10),
        listing(ItemCondition::CIB, "Pre-owned", 6450, 0, "Super Mario World CIB with poster", 11),
        listing(ItemCondition::NEW, "New", 34900, 0, "Super Mario World SNES factory sealed", 12),
    };
    return pricing;
}

QImage cartridgePhoto() {
    QImage image(640, 640, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient table(0, 0, 0, 640);
    table.setColorAt(0, QColor(0x8a6a4a));
    table.setColorAt(1, QColor(0x5d4630));
    painter.fillRect(image.rect(), table);
    painter.setBrush(QColor(0x9a9aa0));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(90, 110, 460, 420), 28, 28);
    QLinearGradient label(0, 170, 0, 420);
    label.setColorAt(0, QColor(0xf8d030));
    label.setColorAt(1, QColor(0xe05830));
    painter.setBrush(label);
    painter.drawRoundedRect(QRectF(140, 160, 360, 260), 12, 12);
    painter.setPen(QColor(0x1a1a60));
    QFont font;
    font.setPixelSize(46);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(140, 190, 360, 200), Qt::AlignCenter | Qt::TextWordWrap,
                     QStringLiteral("SUPER MARIO WORLD"));
    painter.setBrush(QColor(0x6e6e74));
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 9; ++i) painter.drawRect(QRectF(170 + i * 34, 460, 18, 50));
    return image;
}

}  // namespace

PriceSamples::PriceSamples(const std::string& kind, const std::filesystem::path& photos)
    : storage_(clock()) {
    catalog_.answerLookUp([](const std::string&, const std::optional<std::string>&, int32_t) {
        return std::vector<domain::LookupResult>{};
    });
    catalog_.answerFindBestMatch([](const domain::RecognizedGame&) {
        domain::CatalogGame match;
        match.noIntroName = "Super Mario World (USA)";
        match.publisher = "Nintendo";
        match.developer = "Nintendo EAD";
        match.releaseDate = "1991-08-23";
        match.releaseYear = 1991;
        match.genres = "Platform, Adventure";
        match.mediaType = "Cartridge";
        match.igdbCoverImageId = "sample-cover";
        match.summary =
            "Mario and Luigi travel to Dinosaur Land to rescue Princess Toadstool, with Yoshi at "
            "their side.";
        return std::optional(match);
    });
    if (kind == "prices" || kind == "owned") {
        pricing_.answerAll(samplePricing());
    } else if (kind == "none") {
        // A build without keys, as one made without its build settings is.
        keys_.setStatus(domain::Unavailable{.problem = domain::ApiKeysProblem::NOT_SET_UP});
        pricing_.answerAll(testing::noSourcesAnswer(domain::Market::US));
    } else if (kind == "limited") {
        pricing_.answerAll(testing::failedAnswer(domain::Market::US, true));
    } else {
        throw std::invalid_argument("no sample called " + kind);
    }
    seedScan(photos, kind == "limited");
    if (kind == "owned") seedOwned();
}

void PriceSamples::seedScan(const std::filesystem::path& photos, bool limited) {
    std::filesystem::create_directories(photos);
    const std::filesystem::path photo = photos / "sample-scan.jpg";
    cartridgePhoto().save(QString::fromStdString(photo.string()), "JPG", 85);

    domain::ScannedGame scan;
    scan.id = SAMPLE_SCAN;
    scan.recognizedGame = {.title = "Super Mario World",
                           .platform = "Super Nintendo Entertainment System",
                           .region = "usa",
                           .confidence = 0.93f};
    scan.imageUri = "file://" + photo.string();
    scan.scannedAt = clock().now();
    scan.alternatives = {
        {.title = "Super Mario World 2: Yoshi's Island",
         .platform = "Super Nintendo Entertainment System"},
        {.title = "Super Mario All-Stars + Super Mario World",
         .platform = "Super Nintendo Entertainment System"},
    };
    scan.barcode = "045496830434";
    if (limited) {
        scan.priceSnapshot =
            domain::PriceSnapshot{.cents = 2299,
                                  .condition = ItemCondition::LOOSE,
                                  .pricedAt = clock().now() - std::chrono::hours(24 * 12),
                                  .currency = "USD"};
    }
    scans_.put(scan);
}

void PriceSamples::seedOwned() {
    domain::OwnedItem loose;
    loose.title = "Super Mario World";
    loose.platform = "Super Nintendo Entertainment System";
    loose.condition = ItemCondition::LOOSE;
    loose.pricePaidCents = 1200;
    loose.pricePaidCurrency = "USD";
    loose.notes = "Label a little faded";
    loose.scannedGameId = SAMPLE_SCAN;
    loose.valueCents = 2099;
    loose.valueCurrency = "USD";
    const int64_t looseId = owned_.put(loose);
    domain::OwnedItem complete = loose;
    complete.condition = ItemCondition::CIB;
    complete.quantity = 2;
    complete.pricePaidCents = 4000;
    complete.notes.reset();
    complete.valueCents = 5799;
    const int64_t cibId = owned_.put(complete);

    const int64_t today = util::TimeZone::utc().epochDay(clock().now());
    const int64_t looseValues[] = {1899, 1899, 1999, 2049, 1999, 2099, 2149, 2299};
    const int64_t cibValues[] = {6199, 6099, 5999, 5999, 5899, 5799};
    for (int i = 0; i < 8; ++i) {
        owned_.putPoint(looseId, {.day = util::LocalDate::fromEpochDay(today - 49 + i * 7),
                                  .valueCents = looseValues[i],
                                  .currency = "USD"});
    }
    for (int i = 0; i < 6; ++i) {
        owned_.putPoint(cibId, {.day = util::LocalDate::fromEpochDay(today - 35 + i * 7),
                                .valueCents = cibValues[i],
                                .currency = "USD"});
    }
}

std::unique_ptr<GameDetailViewModel> PriceSamples::makeViewModel(util::MainDispatcher& main) {
    return std::make_unique<GameDetailViewModel>(
        GameDetailViewModel::UseCases{
            .getScannedGame = domain::GetScannedGameUseCase(scans_),
            .getPricing = domain::GetPricingForGameUseCase(pricing_),
            .findCatalogMatch = domain::FindCatalogMatchUseCase(catalog_),
            .savePriceSnapshot = domain::SavePriceSnapshotUseCase(scans_, clock()),
            .correctGame = domain::CorrectScannedGameUseCase(scans_),
            .observeOwnedForScan = domain::ObserveOwnedForScanUseCase(owned_),
            .ownScannedGame = domain::OwnScannedGameUseCase(owned_),
            .updateOwnedItem = domain::UpdateOwnedItemUseCase(owned_),
            .removeOwnedItem = domain::RemoveOwnedItemUseCase(owned_),
            .recordOwnedValues = domain::RecordOwnedValuesUseCase(owned_),
            .lookUpGames = domain::LookUpGamesUseCase(catalog_),
            .observeOwnedValueChanges = domain::ObserveOwnedValueChangesUseCase(owned_),
            .awaitingPrice = domain::AwaitingPriceUseCase(awaiting_, keys_),
            .settings = settings_,
        },
        main);
}

std::vector<uint8_t> PriceSamples::pictureFor(const std::string& address) {
    // A box art in the cover's proportions, or a listing's photo: colours from the address.
    const bool cover = address.find("igdb") != std::string::npos;
    QImage image(cover ? 264 : 128, cover ? 352 : 128, QImage::Format_RGB32);
    const size_t seed = std::hash<std::string>{}(address);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor::fromHsv(static_cast<int>(seed % 360), 120, 200));
    painter.setBrush(QColor::fromHsv(static_cast<int>((seed / 7) % 360), 160, 120));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(image.rect().adjusted(image.width() / 4, image.height() / 4,
                                              -image.width() / 4, -image.height() / 4));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {bytes.begin(), bytes.end()};
}

}  // namespace cartavo::presentation::samples
