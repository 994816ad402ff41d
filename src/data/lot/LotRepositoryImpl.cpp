#include "data/lot/LotRepositoryImpl.h"

#include "data/settings/IdList.h"
#include "data/settings/SettingsKeys.h"

namespace cartavo::data {
namespace {

using Keys = SettingsKeys;
using Edit = KeyValueStore::Edit;
using Reader = KeyValueStore::Reader;

void forgetLotDetails(Edit& e) {
    e.remove(Keys::ACTIVE_LOT_ASKING_CENTS);
    e.remove(Keys::ACTIVE_LOT_ASKING_CURRENCY);
    e.remove(Keys::ACTIVE_LOT_ADDED_TO_OWN);
}

}  // namespace

void LotRepositoryImpl::endLot() {
    store_.edit([](Edit& e) {
        e.remove(Keys::ACTIVE_LOT_STARTED_AT);
        forgetLotDetails(e);
    });
}

void LotRepositoryImpl::markAddedToOwn(const std::set<int64_t>& scanIds) {
    store_.update([&](const Reader& r, Edit& e) {
        auto ids = IdList::parse(r.getString(Keys::ACTIVE_LOT_ADDED_TO_OWN, ""));
        ids.insert(scanIds.begin(), scanIds.end());
        e.putString(Keys::ACTIVE_LOT_ADDED_TO_OWN, IdList::format(ids));
    });
}

util::Flow<std::optional<util::Instant>> LotRepositoryImpl::observeActiveLotStart() {
    return store_.observe([](const Reader& r) -> std::optional<util::Instant> {
        const auto millis = r.getLong(Keys::ACTIVE_LOT_STARTED_AT);
        if (!millis) return std::nullopt;
        return util::Instant::fromEpochMilliseconds(*millis);
    });
}

util::Flow<std::set<int64_t>> LotRepositoryImpl::observeAddedToOwn() {
    return store_.observe([](const Reader& r) {
        return IdList::parse(r.getString(Keys::ACTIVE_LOT_ADDED_TO_OWN, ""));
    });
}

util::Flow<std::optional<domain::LotAsking>> LotRepositoryImpl::observeAskingPrice() {
    // Both keys in one look, so that a change of the pair is one value.
    return store_.observe([](const Reader& r) -> std::optional<domain::LotAsking> {
        const auto cents = r.getLong(Keys::ACTIVE_LOT_ASKING_CENTS);
        auto currency = r.getString(Keys::ACTIVE_LOT_ASKING_CURRENCY);
        if (!cents || !currency) return std::nullopt;
        return domain::LotAsking{.cents = *cents, .currency = std::move(*currency)};
    });
}

void LotRepositoryImpl::setAskingPrice(const std::optional<domain::LotAsking>& asking) {
    store_.edit([&](Edit& e) {
        if (asking) {
            e.putString(Keys::ACTIVE_LOT_ASKING_CURRENCY, asking->currency);
            e.putLong(Keys::ACTIVE_LOT_ASKING_CENTS, asking->cents);
        } else {
            e.remove(Keys::ACTIVE_LOT_ASKING_CENTS);
            e.remove(Keys::ACTIVE_LOT_ASKING_CURRENCY);
        }
    });
}

void LotRepositoryImpl::startLot(util::Instant at) {
    store_.edit([&](Edit& e) {
        forgetLotDetails(e);
        e.putLong(Keys::ACTIVE_LOT_STARTED_AT, at.toEpochMilliseconds());
    });
}

void LotRepositoryImpl::unmarkAddedToOwn(const std::set<int64_t>& scanIds) {
    store_.update([&](const Reader& r, Edit& e) {
        auto ids = IdList::parse(r.getString(Keys::ACTIVE_LOT_ADDED_TO_OWN, ""));
        bool removed = false;
        for (const int64_t id : scanIds) removed |= ids.erase(id) > 0;
        if (removed) e.putString(Keys::ACTIVE_LOT_ADDED_TO_OWN, IdList::format(ids));
    });
}

}  // namespace cartavo::data
