#include "data/own/OwnedRepositoryImpl.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "data/own/local/EpochDay.h"
#include "domain/model/Market.h"
#include "domain/repository/OwnedMerge.h"
#include "util/concurrent/CurrentTask.h"
#include "util/text/Unicode.h"

namespace cartavo::data {
namespace {

using domain::ItemCondition;
using domain::OwnedItem;

int32_t copiesOf(int32_t quantity) {
    return std::max(quantity, 1);
}

std::optional<std::string> nonBlank(const std::optional<std::string>& notes) {
    return notes && !util::isBlank(*notes) ? notes : std::nullopt;
}

std::string nameOf(ItemCondition condition) {
    return std::string(domain::nameOf(condition));
}

std::optional<util::Instant> instantOf(std::optional<int64_t> epochMillis) {
    if (!epochMillis) return std::nullopt;
    return util::Instant::fromEpochMilliseconds(*epochMillis);
}

// Lets `copies` copies paid `paid` each join `target`: the quantity, the price per copy that keeps
// the total, and the notes, scan link and photo that `target` lacks.
void mergeInto(OwnedItemEntity& target, int32_t copies, const domain::PricePaid& paid,
               const std::optional<std::string>& notes, std::optional<int64_t> scannedGameId,
               const std::optional<std::string>& photoFileName) {
    const domain::PricePaid merged = domain::mergePricePaid(
        {target.pricePaidCents, target.pricePaidCurrency}, target.quantity, paid, copies);
    target.pricePaidCents = merged.cents;
    target.pricePaidCurrency = merged.currency;
    target.quantity += copies;
    if (!target.notes) target.notes = nonBlank(notes);
    if (!target.scannedGameId) target.scannedGameId = scannedGameId;
    if (!target.photoFileName) target.photoFileName = photoFileName;
}

}  // namespace

OwnedRepositoryImpl::OwnedRepositoryImpl(const AppDatabase& database, ScanPhotoStore& photos,
                                         const util::Clock& clock,
                                         const util::TimeZoneProvider& timeZone,
                                         PlatformKeyOf platformKeys)
    : db_(database),
      photos_(photos),
      clock_(clock),
      timeZone_(timeZone),
      platformKeys_(std::move(platformKeys)) {}

int64_t OwnedRepositoryImpl::addFromScan(int64_t scannedGameId, const domain::OwnedCopy& copy,
                                         std::optional<int64_t> valueCents,
                                         std::optional<int64_t> igdbId,
                                         const std::optional<std::string>& coverImageId,
                                         const std::optional<std::string>& valueCurrency) {
    const int64_t now = clock_.now().toEpochMilliseconds();
    const std::string currency = valueCurrency.value_or(std::string(domain::LEGACY_CURRENCY));
    const int32_t copies = copiesOf(copy.quantity);
    return db_.writeTransaction([&] {
        const OwnedItemDao& owned = db_.ownedItemDao();
        const auto scan = db_.scannedGameDao().getById(scannedGameId);
        if (!scan) {
            throw std::runtime_error("Scan " + std::to_string(scannedGameId) + " not found");
        }
        int64_t id = 0;
        if (auto same = owned.findSame(scan->title, scan->platform, nameOf(copy.condition))) {
            mergeInto(*same, copies, {copy.pricePaidCents, copy.pricePaidCurrency}, copy.notes,
                      scannedGameId, scan->imageUri);
            if (valueCents) {
                same->valueCents = valueCents;
                same->valueCurrency = currency;
                same->valuedAt = now;
            }
            owned.update(*same);
            id = same->id;
        } else {
            id = owned.insert(OwnedItemEntity{
                .title = scan->title,
                .platform = scan->platform,
                .platformKey = platformKeys_(scan->platform),
                .region = scan->region,
                .condition = nameOf(copy.condition),
                .quantity = copies,
                .pricePaidCents = copy.pricePaidCents,
                .notes = nonBlank(copy.notes),
                .scannedGameId = scannedGameId,
                .photoFileName = scan->imageUri,
                .igdbId = igdbId,
                .coverImageId = coverImageId,
                .barcode = scan->barcode,
                .valueCents = valueCents,
                .valuedAt = valueCents ? std::optional(now) : std::nullopt,
                .addedAt = now,
                .valueCurrency = currency,
                .pricePaidCurrency = copy.pricePaidCurrency,
            });
        }
        if (valueCents) recordToday(id, *valueCents, currency, now);
        return id;
    });
}

std::optional<OwnedItem> OwnedRepositoryImpl::getById(int64_t id) {
    const auto row = db_.ownedItemDao().getById(id);
    if (!row) return std::nullopt;
    return toDomain(*row);
}

void OwnedRepositoryImpl::linkScan(int64_t id, int64_t scannedGameId) {
    db_.ownedItemDao().linkScan(id, scannedGameId);
}

util::Flow<std::vector<OwnedItem>> OwnedRepositoryImpl::observeAll() {
    return db_.ownedItemDao().observeAll().map(
        [this](const std::vector<OwnedItemEntity>& rows) { return itemsOf(rows); });
}

util::Flow<std::vector<OwnedItem>> OwnedRepositoryImpl::observeForScan(int64_t scannedGameId) {
    return db_.ownedItemDao()
        .observeByScan(scannedGameId)
        .map([this](const std::vector<OwnedItemEntity>& rows) { return itemsOf(rows); });
}

util::Flow<domain::OwnedRepository::ValueHistoryMap> OwnedRepositoryImpl::observeValueHistory() {
    return db_.ownedItemDao().observeHistory().map(&OwnedRepositoryImpl::groupHistory);
}

util::Flow<domain::OwnedRepository::ValueHistoryMap>
OwnedRepositoryImpl::observeValueHistoryForScan(int64_t scannedGameId) {
    return db_.ownedItemDao()
        .observeHistoryForScan(scannedGameId)
        .map(&OwnedRepositoryImpl::groupHistory);
}

void OwnedRepositoryImpl::remove(int64_t id) {
    std::optional<std::string> unused;
    db_.writeTransaction([&] {
        const OwnedItemDao& owned = db_.ownedItemDao();
        const auto row = owned.getById(id);
        owned.deleteHistory(id);
        owned.remove(id);
        if (!row || !row->photoFileName) return;
        const std::string& photo = *row->photoFileName;
        if (owned.countUsingPhoto(photo) == 0 && db_.scannedGameDao().countUsingPhoto(photo) == 0) {
            unused = photo;
        }
    });
    // The rows are settled: a cancellation must not stop the clean-up of the file.
    const util::StopTokenScope uncancellable{std::stop_token()};
    photos_.remove(unused);
}

void OwnedRepositoryImpl::update(const OwnedItem& item) {
    const std::string condition = nameOf(item.condition);
    const int32_t copies = copiesOf(item.quantity);
    db_.writeTransaction([&] {
        const OwnedItemDao& owned = db_.ownedItemDao();
        auto stored = owned.getById(item.id);
        if (!stored) return;
        bool clearValue = false;
        if (stored->condition != condition) {
            auto other = owned.findSame(stored->title, stored->platform, condition);
            if (other && other->id != stored->id) {
                mergeInto(*other, copies, {item.pricePaidCents, item.pricePaidCurrency}, item.notes,
                          stored->scannedGameId, stored->photoFileName);
                owned.update(*other);
                owned.deleteHistory(stored->id);
                owned.remove(stored->id);
                return;
            }
            // A value taken for the old condition does not carry over.
            owned.deleteHistory(stored->id);
            clearValue = true;
        }
        stored->condition = condition;
        stored->quantity = copies;
        stored->pricePaidCents = item.pricePaidCents;
        stored->notes = nonBlank(item.notes);
        stored->pricePaidCurrency = item.pricePaidCurrency;
        if (clearValue) {
            stored->valueCents.reset();
            stored->valuedAt.reset();
        }
        owned.update(*stored);
    });
}

void OwnedRepositoryImpl::updateCatalog(int64_t id, std::optional<int64_t> igdbId,
                                        const std::optional<std::string>& coverImageId) {
    db_.ownedItemDao().updateCatalog(id, igdbId, coverImageId);
}

void OwnedRepositoryImpl::updateValue(int64_t id, int64_t cents, const std::string& currency) {
    const int64_t now = clock_.now().toEpochMilliseconds();
    db_.writeTransaction([&] {
        db_.ownedItemDao().updateValue(id, cents, currency, now);
        recordToday(id, cents, currency, now);
    });
}

OwnedItem OwnedRepositoryImpl::toDomain(const OwnedItemEntity& row) const {
    std::optional<std::string> platformKey = platformKeys_(row.platform);
    if (!platformKey) platformKey = row.platformKey;
    return OwnedItem{
        .id = row.id,
        .title = row.title,
        .platform = row.platform,
        .platformKey = std::move(platformKey),
        .region = row.region,
        .condition =
            domain::entryNamed<ItemCondition>(row.condition).value_or(ItemCondition::LOOSE),
        .quantity = row.quantity,
        .pricePaidCents = row.pricePaidCents,
        .notes = row.notes,
        .scannedGameId = row.scannedGameId,
        .photoUri = photos_.uriFor(row.photoFileName),
        .igdbId = row.igdbId,
        .coverImageId = row.coverImageId,
        .barcode = row.barcode,
        .valueCents = row.valueCents,
        .valuedAt = instantOf(row.valuedAt),
        .addedAt = util::Instant::fromEpochMilliseconds(row.addedAt),
        .valueCurrency = row.valueCurrency,
        .pricePaidCurrency = row.pricePaidCurrency,
    };
}

std::vector<OwnedItem> OwnedRepositoryImpl::itemsOf(
    const std::vector<OwnedItemEntity>& rows) const {
    std::vector<OwnedItem> items;
    items.reserve(rows.size());
    for (const OwnedItemEntity& row : rows) items.push_back(toDomain(row));
    return items;
}

domain::OwnedRepository::ValueHistoryMap OwnedRepositoryImpl::groupHistory(
    const std::vector<OwnedValueEntity>& rows) {
    ValueHistoryMap history;
    for (const OwnedValueEntity& row : rows) {
        history[row.ownedItemId].push_back(domain::ValuePoint{
            .day = util::LocalDate::fromEpochDay(row.day),
            .valueCents = row.valueCents,
            .currency = row.currency,
        });
    }
    return history;
}

void OwnedRepositoryImpl::recordToday(int64_t id, int64_t cents, const std::string& currency,
                                      int64_t valuedAt) const {
    const int64_t day = epochDay(valuedAt, timeZone_.current());
    db_.ownedItemDao().recordValue(id, day, cents, currency, valuedAt);
}

}  // namespace cartavo::data
