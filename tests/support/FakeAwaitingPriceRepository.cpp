#include "support/FakeAwaitingPriceRepository.h"

namespace cartavo::testing {

void FakeAwaitingPriceRepository::add(int64_t scanId) {
    calls_.enter("add");
    ids_.update([&](const std::set<int64_t>& ids) {
        std::set<int64_t> next = ids;
        next.insert(scanId);
        return next;
    });
}

util::Flow<std::set<int64_t>> FakeAwaitingPriceRepository::observe() {
    calls_.enter("observe");
    return ids_.flow();
}

void FakeAwaitingPriceRepository::remove(const std::set<int64_t>& scanIds) {
    calls_.enter("remove");
    ids_.update([&](const std::set<int64_t>& ids) {
        std::set<int64_t> next = ids;
        for (int64_t id : scanIds) next.erase(id);
        return next;
    });
}

}  // namespace cartavo::testing
