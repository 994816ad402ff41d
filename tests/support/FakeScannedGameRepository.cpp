#include "support/FakeScannedGameRepository.h"

#include <algorithm>
#include <utility>

#include "util/text/Unicode.h"

namespace cartavo::testing {
namespace {

using domain::ScannedGame;

bool sameText(std::string_view stored, std::string_view typed) {
    return FakeStorage::sameIgnoringCase(stored, util::trim(typed));
}

int64_t insertScan(FakeStorage::Tables& t, ScannedGame scan) {
    if (scan.id == 0) scan.id = t.nextScanId;
    t.nextScanId = std::max(t.nextScanId, scan.id + 1);
    const int64_t id = scan.id;
    t.scans.insert_or_assign(id, std::move(scan));
    return id;
}

}  // namespace

void FakeScannedGameRepository::remove(int64_t id) {
    calls_.enter("delete");
    storage_.change([&](FakeStorage::Tables& t) {
        const auto it = t.scans.find(id);
        if (it == t.scans.end()) return;
        const std::optional<std::string> photo = it->second.imageUri;
        for (auto& [itemId, item] : t.items) {
            if (item.scannedGameId == id) item.scannedGameId.reset();
        }
        t.scans.erase(it);
        t.dropPhotoIfUnused(photo);
    });
}

std::optional<ScannedGame> FakeScannedGameRepository::getById(int64_t id) {
    calls_.enter("getById");
    const FakeStorage::Tables t = storage_.snapshot();
    const auto it = t.scans.find(id);
    return it == t.scans.end() ? std::nullopt : std::optional(it->second);
}

util::Flow<std::vector<ScannedGame>> FakeScannedGameRepository::observeAll() {
    calls_.enter("observeAll");
    return storage_.observe([](const FakeStorage::Tables& t) {
        std::vector<ScannedGame> scans;
        for (const auto& [id, scan] : t.scans) scans.push_back(scan);
        std::sort(scans.begin(), scans.end(), [](const ScannedGame& a, const ScannedGame& b) {
            return a.scannedAt != b.scannedAt ? a.scannedAt > b.scannedAt : a.id > b.id;
        });
        return scans;
    });
}

std::optional<std::vector<uint8_t>> FakeScannedGameRepository::photoBytes(int64_t id) {
    calls_.enter("photoBytes");
    const FakeStorage::Tables t = storage_.snapshot();
    const auto scan = t.scans.find(id);
    if (scan == t.scans.end() || !scan->second.imageUri) return std::nullopt;
    const auto photo = t.photos.find(*scan->second.imageUri);
    return photo == t.photos.end() ? std::nullopt : std::optional(photo->second);
}

int64_t FakeScannedGameRepository::save(const domain::RecognizedGame& game,
                                        const std::optional<std::vector<uint8_t>>& photo,
                                        const std::vector<domain::RecognizedGame>& alternatives,
                                        std::optional<domain::ItemCondition> detectedCondition,
                                        const std::optional<std::string>& barcode,
                                        bool verifiedByUser) {
    calls_.enter("save");
    const util::Instant now = storage_.now();
    int64_t id = 0;
    storage_.change([&](FakeStorage::Tables& t) {
        std::optional<std::string> uri;
        if (photo) {
            uri = "memory://photos/" + std::to_string(t.nextPhoto++) + ".jpg";
            t.photos.emplace(*uri, *photo);
        }
        id = insertScan(t, ScannedGame{.recognizedGame = game,
                                       .imageUri = uri,
                                       .scannedAt = now,
                                       .alternatives = alternatives,
                                       .detectedCondition = detectedCondition,
                                       .barcode = barcode,
                                       .verifiedByUser = verifiedByUser});
    });
    return id;
}

void FakeScannedGameRepository::savePriceSnapshot(int64_t id,
                                                  const domain::PriceSnapshot& snapshot) {
    calls_.enter("savePriceSnapshot");
    storage_.change([&](FakeStorage::Tables& t) {
        if (const auto it = t.scans.find(id); it != t.scans.end())
            it->second.priceSnapshot = snapshot;
    });
}

int64_t FakeScannedGameRepository::saveTyped(const domain::RecognizedGame& game) {
    calls_.enter("saveTyped");
    const util::Instant now = storage_.now();
    const std::string region(util::trim(game.region.value_or("")));
    int64_t id = 0;
    storage_.change([&](FakeStorage::Tables& t) {
        const ScannedGame* reusable = nullptr;
        for (const auto& [scanId, scan] : t.scans) {
            const bool linked = std::any_of(t.items.begin(), t.items.end(), [&](const auto& entry) {
                return entry.second.scannedGameId == scanId;
            });
            if (scan.imageUri || linked || !sameText(scan.recognizedGame.title, game.title)
                || !sameText(scan.recognizedGame.platform, game.platform)
                || !sameText(scan.recognizedGame.region.value_or(""), region)) {
                continue;
            }
            if (reusable == nullptr || scan.scannedAt > reusable->scannedAt
                || (scan.scannedAt == reusable->scannedAt && scan.id > reusable->id)) {
                reusable = &scan;
            }
        }
        if (reusable != nullptr) {
            id = reusable->id;
            t.scans.at(id).scannedAt = now;
        } else {
            id = insertScan(
                t, ScannedGame{.recognizedGame = game, .scannedAt = now, .verifiedByUser = true});
        }
    });
    return id;
}

void FakeScannedGameRepository::update(int64_t id, const domain::RecognizedGame& game,
                                       const std::vector<domain::RecognizedGame>& alternatives) {
    calls_.enter("update");
    const std::optional<std::string> key = storage_.platformKeyOf(game.platform);
    storage_.change([&](FakeStorage::Tables& t) {
        if (const auto it = t.scans.find(id); it != t.scans.end()) {
            it->second.recognizedGame = game;
            it->second.alternatives = alternatives;
            it->second.priceSnapshot.reset();
            it->second.verifiedByUser = true;
        }
        for (auto& [itemId, item] : t.items) {
            if (item.scannedGameId != id) continue;
            item.title = game.title;
            item.platform = game.platform;
            item.platformKey = key;
            item.region = game.region;
            item.igdbId.reset();
            item.coverImageId.reset();
            item.valueCents.reset();
            item.valuedAt.reset();
            t.history.erase(itemId);
        }
    });
}

int64_t FakeScannedGameRepository::put(ScannedGame scan) {
    int64_t id = 0;
    storage_.change([&](FakeStorage::Tables& t) { id = insertScan(t, std::move(scan)); });
    return id;
}

}  // namespace cartavo::testing
