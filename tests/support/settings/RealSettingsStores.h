#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "data/lot/AwaitingPriceRepositoryImpl.h"
#include "data/lot/LotRepositoryImpl.h"
#include "data/lot/ValueRefreshLogImpl.h"
#include "data/settings/KeyValueStore.h"
#include "data/settings/SettingsRepositoryImpl.h"
#include "support/contract/SettingsStoresContract.h"

namespace cartavo::testing {

/// The real settings-backed repositories over one key-value store, as a backend of
/// SettingsStoresContract. `keep` owns the store and whatever it needs (a temporary folder).
class RealSettingsStores final : public SettingsStores {
public:
    RealSettingsStores(std::shared_ptr<void> keep, data::KeyValueStore& store)
        : keep_(std::move(keep)),
          store_(store),
          lots_(store),
          awaiting_(store),
          refreshLog_(store) {}

    domain::SettingsRepository& settings(bool canChooseRecognition) override {
        return settings_.emplace(store_, canChooseRecognition);
    }
    domain::LotRepository& lots() override { return lots_; }
    domain::AwaitingPriceRepository& awaiting() override { return awaiting_; }
    domain::ValueRefreshLog& refreshLog() override { return refreshLog_; }

private:
    std::shared_ptr<void> keep_;
    data::KeyValueStore& store_;
    std::optional<data::SettingsRepositoryImpl> settings_;
    data::LotRepositoryImpl lots_;
    data::AwaitingPriceRepositoryImpl awaiting_;
    data::ValueRefreshLogImpl refreshLog_;
};

}  // namespace cartavo::testing
