#include "support/FakeOwnedRepository.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "domain/repository/OwnedMerge.h"
#include "util/text/Unicode.h"

namespace cartavo::testing {
namespace {

using domain::OwnedItem;
using Tables = FakeStorage::Tables;

int32_t copiesOf(int32_t quantity) {
    return std::max(quantity, 1);
}

std::optional<std::string> nonBlank(const std::optional<std::string>& notes) {
    return notes && !util::isBlank(*notes) ? notes : std::nullopt;
}

OwnedItem* findSame(Tables& t, std::string_view title, std::string_view platform,
                    domain::ItemCondition condition) {
    for (auto& [id, item] : t.items) {
        if (item.condition == condition && FakeStorage::sameIgnoringCase(item.title, title)
            && FakeStorage::sameIgnoringCase(item.platform, platform)) {
            return &item;
        }
    }
    return nullptr;
}

// Merges `copies` copies paid `paid` each into `target`: the quantity, the price paid per copy
// that keeps the total, and what `target` lacks of notes, scan link and photo.
void mergeInto(OwnedItem& target, int32_t copies, const domain::PricePaid& paid,
               const std::optional<std::string>& notes, const std::optional<int64_t>& scanId,
               const std::optional<std::string>& photo) {
    const domain::PricePaid merged = domain::mergePricePaid(
        {target.pricePaidCents, target.pricePaidCurrency}, target.quantity, paid, copies);
    target.pricePaidCents = merged.cents;
    target.pricePaidCurrency = merged.currency;
    target.quantity += copies;
    if (!target.notes) target.notes = nonBlank(notes);
    if (!target.scannedGameId) target.scannedGameId = scanId;
    if (!target.photoUri) target.photoUri = photo;
}

std::vector<OwnedItem> itemsWhere(const Tables& t,
                                  const std::function<bool(const OwnedItem&)>& keep,
                                  bool newestFirst) {
    std::vector<OwnedItem> items;
    for (const auto& [id, item] : t.items) {
        if (keep(item)) items.push_back(item);
    }
    std::sort(items.begin(), items.end(), [&](const OwnedItem& a, const OwnedItem& b) {
        if (a.addedAt != b.addedAt)
            return newestFirst ? a.addedAt > b.addedAt : a.addedAt < b.addedAt;
        return newestFirst ? a.id > b.id : a.id < b.id;
    });
    return items;
}

domain::OwnedRepository::ValueHistoryMap historyWhere(
    const Tables& t, const std::function<bool(const OwnedItem&)>& keep) {
    domain::OwnedRepository::ValueHistoryMap history;
    for (const auto& [id, days] : t.history) {
        const auto item = t.items.find(id);
        if (item == t.items.end() || !keep(item->second)) continue;
        auto& points = history[id];
        for (const auto& [day, point] : days) points.push_back(point);
    }
    return history;
}

}  // namespace

int64_t FakeOwnedRepository::addFromScan(int64_t scannedGameId, const domain::OwnedCopy& copy,
                                         std::optional<int64_t> valueCents,
                                         std::optional<int64_t> igdbId,
                                         const std::optional<std::string>& coverImageId,
                                         const std::optional<std::string>& valueCurrency) {
    calls_.enter("addFromScan");
    const util::Instant now = storage_.now();
    const int64_t today = storage_.today();
    const std::string currency = valueCurrency.value_or(std::string(domain::LEGACY_CURRENCY));
    std::optional<std::string> platformKey;
    const Tables before = storage_.snapshot();
    if (const auto scan = before.scans.find(scannedGameId); scan != before.scans.end()) {
        platformKey = storage_.platformKeyOf(scan->second.recognizedGame.platform);
    }
    int64_t id = 0;
    storage_.change([&](Tables& t) {
        const auto scan = t.scans.find(scannedGameId);
        if (scan == t.scans.end()) {
            throw std::runtime_error("Scan " + std::to_string(scannedGameId) + " not found");
        }
        const domain::RecognizedGame& game = scan->second.recognizedGame;
        if (OwnedItem* same = findSame(t, game.title, game.platform, copy.condition)) {
            mergeInto(*same, copiesOf(copy.quantity), {copy.pricePaidCents, copy.pricePaidCurrency},
                      copy.notes, scannedGameId, scan->second.imageUri);
            if (valueCents) {
                same->valueCents = valueCents;
                same->valueCurrency = currency;
                same->valuedAt = now;
            }
            id = same->id;
        } else {
            id = t.nextItemId++;
            t.items.emplace(id,
                            OwnedItem{.id = id,
                                      .title = game.title,
                                      .platform = game.platform,
                                      .platformKey = platformKey,
                                      .region = game.region,
                                      .condition = copy.condition,
                                      .quantity = copiesOf(copy.quantity),
                                      .pricePaidCents = copy.pricePaidCents,
                                      .notes = nonBlank(copy.notes),
                                      .scannedGameId = scannedGameId,
                                      .photoUri = scan->second.imageUri,
                                      .igdbId = igdbId,
                                      .coverImageId = coverImageId,
                                      .barcode = scan->second.barcode,
                                      .valueCents = valueCents,
                                      .valuedAt = valueCents ? std::optional(now) : std::nullopt,
                                      .addedAt = now,
                                      .valueCurrency = currency,
                                      .pricePaidCurrency = copy.pricePaidCurrency});
        }
        if (valueCents) t.recordDay(id, today, *valueCents, currency);
    });
    return id;
}

std::optional<OwnedItem> FakeOwnedRepository::getById(int64_t id) {
    calls_.enter("getById");
    const Tables t = storage_.snapshot();
    const auto it = t.items.find(id);
    return it == t.items.end() ? std::nullopt : std::optional(it->second);
}

void FakeOwnedRepository::linkScan(int64_t id, int64_t scannedGameId) {
    calls_.enter("linkScan");
    storage_.change([&](Tables& t) {
        if (const auto it = t.items.find(id); it != t.items.end())
            it->second.scannedGameId = scannedGameId;
    });
}

util::Flow<std::vector<OwnedItem>> FakeOwnedRepository::observeAll() {
    calls_.enter("observeAll");
    return storage_.observe([](const Tables& t) {
        return itemsWhere(
            t, [](const OwnedItem&) { return true; }, true);
    });
}

void FakeOwnedRepository::holdForScanStreamsMadeHere(std::function<void()> hook) {
    std::lock_guard lock(hookMutex_);
    holdingThread_ = std::this_thread::get_id();
    forScanHook_ = std::move(hook);
}

util::Flow<std::vector<OwnedItem>> FakeOwnedRepository::observeForScan(int64_t scannedGameId) {
    calls_.enter("observeForScan");
    std::function<void()> hook;
    {
        std::lock_guard lock(hookMutex_);
        if (holdingThread_ == std::this_thread::get_id()) hook = forScanHook_;
    }
    return storage_.observe([scannedGameId, hook = std::move(hook)](const Tables& t) {
        if (hook) hook();
        return itemsWhere(
            t, [&](const OwnedItem& i) { return i.scannedGameId == scannedGameId; }, false);
    });
}

util::Flow<domain::OwnedRepository::ValueHistoryMap> FakeOwnedRepository::observeValueHistory() {
    calls_.enter("observeValueHistory");
    return storage_.observe(
        [](const Tables& t) { return historyWhere(t, [](const OwnedItem&) { return true; }); });
}

util::Flow<domain::OwnedRepository::ValueHistoryMap>
FakeOwnedRepository::observeValueHistoryForScan(int64_t scannedGameId) {
    calls_.enter("observeValueHistoryForScan");
    return storage_.observe([scannedGameId](const Tables& t) {
        return historyWhere(t,
                            [&](const OwnedItem& i) { return i.scannedGameId == scannedGameId; });
    });
}

void FakeOwnedRepository::remove(int64_t id) {
    calls_.enter("remove");
    storage_.change([&](Tables& t) {
        const auto it = t.items.find(id);
        if (it == t.items.end()) return;
        const std::optional<std::string> photo = it->second.photoUri;
        t.history.erase(id);
        t.items.erase(it);
        t.dropPhotoIfUnused(photo);
    });
}

void FakeOwnedRepository::update(const OwnedItem& item) {
    calls_.enter("update");
    storage_.change([&](Tables& t) {
        const auto it = t.items.find(item.id);
        if (it == t.items.end()) return;
        OwnedItem& stored = it->second;
        bool clearValue = false;
        if (stored.condition != item.condition) {
            OwnedItem* other = findSame(t, stored.title, stored.platform, item.condition);
            if (other != nullptr && other->id != stored.id) {
                mergeInto(*other, copiesOf(item.quantity),
                          {item.pricePaidCents, item.pricePaidCurrency}, item.notes,
                          stored.scannedGameId, stored.photoUri);
                t.history.erase(stored.id);
                t.items.erase(it);
                return;
            }
            t.history.erase(stored.id);
            clearValue = true;
        }
        stored.condition = item.condition;
        stored.quantity = copiesOf(item.quantity);
        stored.pricePaidCents = item.pricePaidCents;
        stored.notes = nonBlank(item.notes);
        stored.pricePaidCurrency = item.pricePaidCurrency;
        if (clearValue) {
            stored.valueCents.reset();
            stored.valuedAt.reset();
        }
    });
}

void FakeOwnedRepository::updateCatalog(int64_t id, std::optional<int64_t> igdbId,
                                        const std::optional<std::string>& coverImageId) {
    calls_.enter("updateCatalog");
    storage_.change([&](Tables& t) {
        if (const auto it = t.items.find(id); it != t.items.end()) {
            it->second.igdbId = igdbId;
            it->second.coverImageId = coverImageId;
        }
    });
}

void FakeOwnedRepository::updateValue(int64_t id, int64_t cents, const std::string& currency) {
    calls_.enter("updateValue");
    const util::Instant now = storage_.now();
    const int64_t today = storage_.today();
    storage_.change([&](Tables& t) {
        const auto it = t.items.find(id);
        if (it == t.items.end()) return;
        it->second.valueCents = cents;
        it->second.valueCurrency = currency;
        it->second.valuedAt = now;
        t.recordDay(id, today, cents, currency);
    });
}

int64_t FakeOwnedRepository::put(OwnedItem item) {
    int64_t id = 0;
    storage_.change([&](Tables& t) {
        if (item.id == 0) item.id = t.nextItemId;
        t.nextItemId = std::max(t.nextItemId, item.id + 1);
        id = item.id;
        t.items.insert_or_assign(id, std::move(item));
    });
    return id;
}

void FakeOwnedRepository::putPoint(int64_t itemId, const domain::ValuePoint& point) {
    storage_.change(
        [&](Tables& t) { t.history[itemId].insert_or_assign(point.day.toEpochDay(), point); });
}

}  // namespace cartavo::testing
