// The settings-backed repositories keep their contract over the settings file as well.

#include <memory>

#include "platform/settings/QSettingsKeyValueStore.h"
#include "support/TempFolder.h"
#include "support/contract/SettingsStoresContract.h"
#include "support/settings/RealSettingsStores.h"

namespace cartavo::testing {
namespace {

// A store over a file in a folder of its own, removed with it.
struct FileStore {
    TempFolder folder;
    platform::QSettingsKeyValueStore store{folder.path()};
};

std::unique_ptr<SettingsStores> overFile() {
    auto file = std::make_shared<FileStore>();
    auto& store = file->store;
    return std::make_unique<RealSettingsStores>(std::move(file), store);
}

INSTANTIATE_TEST_SUITE_P(SettingsFile, SettingsStoresContract,
                         ::testing::Values(SettingsStoresBackend{"SettingsFile", overFile}),
                         SettingsStoresContract::nameOf);

}  // namespace
}  // namespace cartavo::testing
