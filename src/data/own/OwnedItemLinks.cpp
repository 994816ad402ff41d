#include "data/own/OwnedItemLinks.h"

namespace cartavo::data {

bool OwnedItemLinks::isPhotoUsed(const std::string& fileName) {
    return db_.ownedItemDao().countUsingPhoto(fileName) > 0;
}

void OwnedItemLinks::scanCorrected(int64_t scannedGameId, const std::string& title,
                                   const std::string& platform,
                                   const std::optional<std::string>& region) {
    const std::optional<std::string> key = platformKeys_(platform);
    db_.writeTransaction([&] {
        const OwnedItemDao& owned = db_.ownedItemDao();
        owned.deleteHistoryForScan(scannedGameId);
        owned.renameForScan(scannedGameId, title, platform, key, region);
    });
}

void OwnedItemLinks::scanDeleted(int64_t scannedGameId) {
    db_.ownedItemDao().unlinkScan(scannedGameId);
}

}  // namespace cartavo::data
