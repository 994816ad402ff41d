// The fakes of the scan and owned repositories keep the contract the real repositories keep.

#include <memory>

#include "support/FakeOwnedRepository.h"
#include "support/FakeScannedGameRepository.h"
#include "support/FakeStorage.h"
#include "support/contract/CollectionStoresContract.h"

namespace cartavo::testing {
namespace {

class FakeCollectionStores final : public CollectionStores {
public:
    FakeCollectionStores(const util::Clock& clock, const util::TimeZoneProvider& zones,
                         CollectionStoresBackend::PlatformKeys keys)
        : storage_(clock, zones) {
        storage_.setPlatformKeys(std::move(keys));
    }

    domain::ScannedGameRepository& scans() override { return scans_; }
    domain::OwnedRepository& owned() override { return owned_; }
    std::size_t photoFiles() override { return storage_.snapshot().photos.size(); }
    int64_t copyScan(int64_t id) override {
        domain::ScannedGame copy = scans_.getById(id).value();
        copy.id = 0;
        return scans_.put(std::move(copy));
    }

private:
    FakeStorage storage_;
    FakeScannedGameRepository scans_{storage_};
    FakeOwnedRepository owned_{storage_};
};

INSTANTIATE_TEST_SUITE_P(Fakes, CollectionStoresContract,
                         ::testing::Values(CollectionStoresBackend{
                             "Fakes",
                             [](const util::Clock& clock, const util::TimeZoneProvider& zones,
                                CollectionStoresBackend::PlatformKeys keys) {
                                 return std::make_unique<FakeCollectionStores>(clock, zones,
                                                                               std::move(keys));
                             }}),
                         CollectionStoresContract::nameOf);

}  // namespace
}  // namespace cartavo::testing
