// The real scan and owned repositories keep the contract their fakes keep.

#include "support/contract/CollectionStoresContract.h"
#include "support/db/RealCollectionStores.h"

namespace cartavo::testing {
namespace {

INSTANTIATE_TEST_SUITE_P(Database, CollectionStoresContract,
                         ::testing::Values(CollectionStoresBackend{"Database",
                                                                   RealCollectionStores::make}),
                         CollectionStoresContract::nameOf);

}  // namespace
}  // namespace cartavo::testing
