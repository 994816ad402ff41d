#include "support/FakeLotRepository.h"

namespace cartavo::testing {

void FakeLotRepository::endLot() {
    calls_.enter("endLot");
    state_.set(State{});
}

void FakeLotRepository::markAddedToOwn(const std::set<int64_t>& scanIds) {
    calls_.enter("markAddedToOwn");
    state_.update([&](const State& s) {
        State next = s;
        next.addedToOwn.insert(scanIds.begin(), scanIds.end());
        return next;
    });
}

void FakeLotRepository::unmarkAddedToOwn(const std::set<int64_t>& scanIds) {
    calls_.enter("unmarkAddedToOwn");
    state_.update([&](const State& s) {
        State next = s;
        for (int64_t id : scanIds) next.addedToOwn.erase(id);
        return next;
    });
}

util::Flow<std::optional<util::Instant>> FakeLotRepository::observeActiveLotStart() {
    calls_.enter("observeActiveLotStart");
    return state_.flow()
        .map([](const State& s) {
            return s.startedAtMillis
                       ? std::optional(util::Instant::fromEpochMilliseconds(*s.startedAtMillis))
                       : std::nullopt;
        })
        .distinctUntilChanged();
}

util::Flow<std::set<int64_t>> FakeLotRepository::observeAddedToOwn() {
    calls_.enter("observeAddedToOwn");
    return state_.flow().map([](const State& s) { return s.addedToOwn; }).distinctUntilChanged();
}

util::Flow<std::optional<domain::LotAsking>> FakeLotRepository::observeAskingPrice() {
    calls_.enter("observeAskingPrice");
    return state_.flow()
        .map([](const State& s) -> std::optional<domain::LotAsking> {
            if (!s.askingCents || !s.askingCurrency) return std::nullopt;
            return domain::LotAsking{.cents = *s.askingCents, .currency = *s.askingCurrency};
        })
        .distinctUntilChanged();
}

void FakeLotRepository::setAskingPrice(const std::optional<domain::LotAsking>& asking) {
    calls_.enter("setAskingPrice");
    state_.update([&](const State& s) {
        State next = s;
        next.askingCents = asking ? std::optional(asking->cents) : std::nullopt;
        next.askingCurrency = asking ? std::optional(asking->currency) : std::nullopt;
        return next;
    });
}

void FakeLotRepository::startLot(util::Instant at) {
    calls_.enter("startLot");
    state_.set(State{.startedAtMillis = at.toEpochMilliseconds()});
}

}  // namespace cartavo::testing
