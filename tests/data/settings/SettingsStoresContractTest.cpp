// The real settings-backed repositories keep the contract their fakes keep.

#include <memory>

#include "data/settings/InMemoryKeyValueStore.h"
#include "support/contract/SettingsStoresContract.h"
#include "support/settings/RealSettingsStores.h"

namespace cartavo::testing {
namespace {

std::unique_ptr<SettingsStores> overMemory() {
    auto store = std::make_shared<data::InMemoryKeyValueStore>();
    auto& kept = *store;
    return std::make_unique<RealSettingsStores>(std::move(store), kept);
}

INSTANTIATE_TEST_SUITE_P(InMemory, SettingsStoresContract,
                         ::testing::Values(SettingsStoresBackend{"InMemoryStore", overMemory}),
                         SettingsStoresContract::nameOf);

}  // namespace
}  // namespace cartavo::testing
