#include "data/lot/AwaitingPriceRepositoryImpl.h"

#include "data/settings/IdList.h"
#include "data/settings/SettingsKeys.h"

namespace cartavo::data {
namespace {

using Keys = SettingsKeys;
using Edit = KeyValueStore::Edit;
using Reader = KeyValueStore::Reader;

std::set<int64_t> stored(const Reader& r) {
    return IdList::parse(r.getString(Keys::SCANS_AWAITING_PRICE, ""));
}

void write(Edit& e, const std::set<int64_t>& ids) {
    if (ids.empty()) {
        e.remove(Keys::SCANS_AWAITING_PRICE);
    } else {
        e.putString(Keys::SCANS_AWAITING_PRICE, IdList::format(ids));
    }
}

}  // namespace

void AwaitingPriceRepositoryImpl::add(int64_t scanId) {
    store_.update([&](const Reader& r, Edit& e) {
        auto ids = stored(r);
        if (ids.insert(scanId).second) write(e, ids);
    });
}

util::Flow<std::set<int64_t>> AwaitingPriceRepositoryImpl::observe() {
    return store_.observe(&stored);
}

void AwaitingPriceRepositoryImpl::remove(const std::set<int64_t>& scanIds) {
    store_.update([&](const Reader& r, Edit& e) {
        auto ids = stored(r);
        bool removed = false;
        for (const int64_t id : scanIds) removed |= ids.erase(id) > 0;
        if (removed) write(e, ids);
    });
}

}  // namespace cartavo::data
