#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "domain/usecase/ObserveOwnSummaryUseCase.h"
#include "domain/usecase/ObserveOwnValueTrendUseCase.h"
#include "domain/usecase/ObserveOwnedItemsUseCase.h"
#include "domain/usecase/RefreshOwnedValuesUseCase.h"
#include "domain/usecase/ScanForOwnedItemUseCase.h"
#include "i18n/Strings.h"
#include "presentation/collection/OwnViewModel.h"
#include "support/FakeOwnedRepository.h"
#include "support/FakePricingRepository.h"
#include "support/FakeScannedGameRepository.h"
#include "support/FakeSettingsRepository.h"
#include "support/FakeStorage.h"
#include "support/FakeValueRefreshLog.h"
#include "support/PricingAnswers.h"
#include "util/concurrent/ManualMainDispatcher.h"
#include "util/concurrent/VirtualTime.h"

namespace cartavo::presentation {

/// The owned items of FakeOwnedRepository, except that reading the whole collection fails.
class UnreadableCollection final : public domain::OwnedRepository {
public:
    explicit UnreadableCollection(domain::OwnedRepository& owned) : owned_(owned) {}

    int64_t addFromScan(int64_t scanId, const domain::OwnedCopy& copy, std::optional<int64_t> value,
                        std::optional<int64_t> igdbId, const std::optional<std::string>& cover,
                        const std::optional<std::string>& currency) override {
        return owned_.addFromScan(scanId, copy, value, igdbId, cover, currency);
    }
    std::optional<domain::OwnedItem> getById(int64_t id) override { return owned_.getById(id); }
    void linkScan(int64_t id, int64_t scanId) override { owned_.linkScan(id, scanId); }
    util::Flow<std::vector<domain::OwnedItem>> observeAll() override {
        return util::Flow<std::vector<domain::OwnedItem>>(
            [](const util::Emitter<std::vector<domain::OwnedItem>>&) {
                throw std::runtime_error("disk I/O error");
            });
    }
    util::Flow<std::vector<domain::OwnedItem>> observeForScan(int64_t scanId) override {
        return owned_.observeForScan(scanId);
    }
    util::Flow<ValueHistoryMap> observeValueHistory() override {
        return owned_.observeValueHistory();
    }
    util::Flow<ValueHistoryMap> observeValueHistoryForScan(int64_t scanId) override {
        return owned_.observeValueHistoryForScan(scanId);
    }
    void remove(int64_t id) override { owned_.remove(id); }
    void update(const domain::OwnedItem& item) override { owned_.update(item); }
    void updateCatalog(int64_t id, std::optional<int64_t> igdbId,
                       const std::optional<std::string>& cover) override {
        owned_.updateCatalog(id, igdbId, cover);
    }
    void updateValue(int64_t id, int64_t cents, const std::string& currency) override {
        owned_.updateValue(id, cents, currency);
    }

private:
    domain::OwnedRepository& owned_;
};

/// The Own tab's stores in memory, virtual time and a main dispatcher the test drains. Time
/// starts at noon UTC on 2025-03-06.
struct OwnStores {
    OwnStores() {
        i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH);
        settings.setMarket(domain::Market::US);
    }

    /// Stores an item of `title`, valued or not, newest added last.
    int64_t own(const std::string& title, std::optional<int64_t> valueCents = std::nullopt,
                std::string platform = "Nintendo 64") {
        domain::OwnedItem item;
        item.title = title;
        item.platform = std::move(platform);
        item.valueCents = valueCents;
        item.valueCurrency = "USD";
        item.pricePaidCurrency = "USD";
        item.addedAt = time.now();
        time.advanceBy(std::chrono::seconds(1));
        return owned.put(item);
    }

    /// Runs everything that is due: the pools' jobs and the main dispatcher's, until both rest.
    void settle() {
        for (int round = 0; round < 50; ++round) {
            time.runUntilIdle();
            if (main.drain() == 0) return;
        }
    }

    util::VirtualTime time{util::Instant::fromEpochSeconds(1741262400)};
    util::FixedTimeZoneProvider utc{util::TimeZone::utc()};
    util::ManualMainDispatcher main;
    testing::FakeStorage storage{time};
    testing::FakeOwnedRepository owned{storage};
    testing::FakeScannedGameRepository scans{storage};
    testing::FakePricingRepository pricing;
    testing::FakeValueRefreshLog log;
    testing::FakeSettingsRepository settings;
};

/// An OwnViewModel over OwnStores.
struct OwnViewModelFixture : OwnStores {
    ~OwnViewModelFixture() { viewModel.reset(); }

    void make(domain::OwnedRepository* ownedOverride = nullptr) {
        domain::OwnedRepository& items = ownedOverride ? *ownedOverride : owned;
        viewModel = std::make_unique<OwnViewModel>(
            domain::ObserveOwnedItemsUseCase(items),
            domain::RefreshOwnedValuesUseCase(owned, pricing, log, time, utc),
            domain::ScanForOwnedItemUseCase(owned, scans),
            domain::ObserveOwnValueTrendUseCase(owned, settings, time, utc),
            domain::ObserveOwnSummaryUseCase(owned, settings), time, main, time, utc);
    }

    std::unique_ptr<OwnViewModel> viewModel;
};

}  // namespace cartavo::presentation
