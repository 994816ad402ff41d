#include "data/scannedgame/ScannedGameRepositoryImpl.h"

#include "data/scannedgame/mapper/AlternativeRecord.h"
#include "util/concurrent/CurrentTask.h"
#include "util/text/Unicode.h"

namespace cartavo::data {
namespace {

using domain::RecognizedGame;

std::optional<std::string> conditionName(std::optional<domain::ItemCondition> condition) {
    if (!condition) return std::nullopt;
    return std::string(domain::nameOf(*condition));
}

// The row of a new scan: no price snapshot yet.
ScannedGameEntity newRow(const RecognizedGame& game, std::optional<std::string> imageUri,
                         int64_t scannedAt, std::optional<std::string> alternativesJson,
                         std::optional<domain::ItemCondition> detectedCondition,
                         const std::optional<std::string>& barcode, bool verifiedByUser) {
    return ScannedGameEntity{
        .title = game.title,
        .platform = game.platform,
        .region = game.region,
        .releaseYear = game.releaseYear,
        .confidence = game.confidence,
        .imageUri = std::move(imageUri),
        .scannedAt = scannedAt,
        .alternativesJson = std::move(alternativesJson),
        .detectedCondition = conditionName(detectedCondition),
        .barcode = barcode,
        .verifiedByUser = verifiedByUser,
    };
}

}  // namespace

void ScannedGameRepositoryImpl::remove(int64_t id) {
    std::optional<std::string> unused;
    db_.writeTransaction([&] {
        const ScannedGameDao& scans = db_.scannedGameDao();
        const auto row = scans.getById(id);
        if (!row) return;
        owned_.scanDeleted(id);
        scans.remove(id);
        // After a restore two scans can name one file.
        if (row->imageUri && !owned_.isPhotoUsed(*row->imageUri)
            && scans.countUsingPhoto(*row->imageUri) == 0) {
            unused = row->imageUri;
        }
    });
    removeSettled(unused);
}

std::optional<domain::ScannedGame> ScannedGameRepositoryImpl::getById(int64_t id) {
    const auto row = db_.scannedGameDao().getById(id);
    if (!row) return std::nullopt;
    return toDomain(*row);
}

util::Flow<std::vector<domain::ScannedGame>> ScannedGameRepositoryImpl::observeAll() {
    return db_.scannedGameDao().observeAll().map(
        [this](const std::vector<ScannedGameEntity>& rows) {
            std::vector<domain::ScannedGame> scans;
            scans.reserve(rows.size());
            for (const ScannedGameEntity& row : rows) scans.push_back(toDomain(row));
            return scans;
        });
}

std::optional<std::vector<uint8_t>> ScannedGameRepositoryImpl::photoBytes(int64_t id) {
    const auto row = db_.scannedGameDao().getById(id);
    return photos_.read(row ? row->imageUri : std::nullopt);
}

int64_t ScannedGameRepositoryImpl::save(const RecognizedGame& game,
                                        const std::optional<std::vector<uint8_t>>& photo,
                                        const std::vector<RecognizedGame>& alternatives,
                                        std::optional<domain::ItemCondition> detectedCondition,
                                        const std::optional<std::string>& barcode,
                                        bool verifiedByUser) {
    // Encoded first, so that alternatives that cannot be stored leave no photo behind.
    std::optional<std::string> alternativesText = alternativesJson(alternatives);
    const std::optional<std::string> fileName = photo ? photos_.save(*photo) : std::nullopt;
    try {
        return db_.scannedGameDao().insert(
            newRow(game, fileName, clock_.now().toEpochMilliseconds(), std::move(alternativesText),
                   detectedCondition, barcode, verifiedByUser));
    } catch (...) {
        removeSettled(fileName);
        throw;
    }
}

void ScannedGameRepositoryImpl::savePriceSnapshot(int64_t id,
                                                  const domain::PriceSnapshot& snapshot) {
    db_.scannedGameDao().updatePriceSnapshot(
        id, snapshot.cents, std::string(domain::nameOf(snapshot.condition)), snapshot.currency,
        snapshot.pricedAt.toEpochMilliseconds());
}

int64_t ScannedGameRepositoryImpl::saveTyped(const RecognizedGame& game) {
    const int64_t now = clock_.now().toEpochMilliseconds();
    std::optional<std::string> region;
    if (game.region) region = std::string(util::trim(*game.region));
    // One transaction from the look-up to the insert: two typed saves of one game at once find
    // the same scan or make one.
    return db_.writeTransaction([&] {
        const ScannedGameDao& scans = db_.scannedGameDao();
        if (const auto reusable =
                scans.findWithoutPhoto(std::string(util::trim(game.title)),
                                       std::string(util::trim(game.platform)), region)) {
            scans.updateScannedAt(*reusable, now);
            return *reusable;
        }
        return scans.insert(
            newRow(game, std::nullopt, now, std::nullopt, std::nullopt, std::nullopt, true));
    });
}

void ScannedGameRepositoryImpl::update(int64_t id, const RecognizedGame& game,
                                       const std::vector<RecognizedGame>& alternatives) {
    const std::optional<std::string> alternativesText = alternativesJson(alternatives);
    db_.writeTransaction([&] {
        db_.scannedGameDao().updateGame(id, game.title, game.platform, game.region,
                                        game.releaseYear, game.confidence, alternativesText);
        owned_.scanCorrected(id, game.title, game.platform, game.region);
    });
}

void ScannedGameRepositoryImpl::removeSettled(const std::optional<std::string>& fileName) {
    // The rows are settled: a cancellation must not stop the clean-up of the files.
    const util::StopTokenScope uncancellable{std::stop_token()};
    photos_.remove(fileName);
}

domain::ScannedGame ScannedGameRepositoryImpl::toDomain(const ScannedGameEntity& row) const {
    return data::toDomain(
        row, [this](const std::optional<std::string>& name) { return photos_.uriFor(name); });
}

}  // namespace cartavo::data
