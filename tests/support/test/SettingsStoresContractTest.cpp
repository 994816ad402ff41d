// The fakes of the settings-backed repositories keep the contract the real stores keep.

#include <memory>
#include <optional>

#include "support/FakeAwaitingPriceRepository.h"
#include "support/FakeLotRepository.h"
#include "support/FakeSettingsRepository.h"
#include "support/FakeValueRefreshLog.h"
#include "support/contract/SettingsStoresContract.h"

namespace cartavo::testing {
namespace {

class FakeSettingsStores final : public SettingsStores {
public:
    domain::SettingsRepository& settings(bool canChooseRecognition) override {
        return settings_.emplace(canChooseRecognition);
    }
    domain::LotRepository& lots() override { return lots_; }
    domain::AwaitingPriceRepository& awaiting() override { return awaiting_; }
    domain::ValueRefreshLog& refreshLog() override { return refreshLog_; }

private:
    std::optional<FakeSettingsRepository> settings_;
    FakeLotRepository lots_;
    FakeAwaitingPriceRepository awaiting_;
    FakeValueRefreshLog refreshLog_;
};

INSTANTIATE_TEST_SUITE_P(Fakes, SettingsStoresContract,
                         ::testing::Values(SettingsStoresBackend{
                             "Fakes",
                             [] {
                                 return std::make_unique<FakeSettingsStores>();
                             }}),
                         SettingsStoresContract::nameOf);

}  // namespace
}  // namespace cartavo::testing
