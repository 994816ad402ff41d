#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "presentation/ViewModelStore.h"
#include "presentation/gamedetail/PriceViewModelStores.h"
#include "presentation/navigation/Navigator.h"

namespace cartavo::presentation {
namespace {

// Two view models that note when they end.
class Probe : public QObject {
public:
    Probe(std::string name, std::vector<std::string>& ended)
        : name_(std::move(name)), ended_(ended) {}
    ~Probe() override { ended_.push_back(name_); }

private:
    std::string name_;
    std::vector<std::string>& ended_;
};
class First final : public Probe {
public:
    using Probe::Probe;
};
class Second final : public Probe {
public:
    using Probe::Probe;
};

class ViewModelOwnersTest : public ::testing::Test {
protected:
    ViewModelOwnersTest() {
        factories.add<First>([this] {
            ++made;
            return std::make_unique<First>("first", ended);
        });
        factories.add<Second>([this] {
            ++made;
            return std::make_unique<Second>("second", ended);
        });
    }

    ViewModelFactories factories;
    std::vector<std::string> ended;
    int made = 0;
};

TEST_F(ViewModelOwnersTest, AStoreKeepsOneOfEachClassUntilItIsCleared) {
    ViewModelStore store(factories);
    First& first = store.get<First>();
    EXPECT_EQ(&store.get<First>(), &first);
    (void)store.get<Second>();
    EXPECT_EQ(made, 2);
    EXPECT_EQ(store.size(), 2u);

    store.clear();
    EXPECT_EQ(ended, (std::vector<std::string>{"second", "first"})) << "newest first";
    EXPECT_FALSE(store.has<First>());
    (void)store.get<First>();
    EXPECT_EQ(made, 3) << "a cleared store makes a new one";
}

TEST_F(ViewModelOwnersTest, AFailingFactoryLeavesNothingAndTheNextRequestTriesAgain) {
    bool fail = true;
    factories.add<First>([&]() -> std::unique_ptr<First> {
        if (fail) throw std::runtime_error("settings unreadable");
        return std::make_unique<First>("first", ended);
    });
    ViewModelStore store(factories);
    EXPECT_THROW((void)store.get<First>(), std::runtime_error);
    EXPECT_FALSE(store.has<First>());
    fail = false;
    EXPECT_NO_THROW((void)store.get<First>());

    ViewModelFactories none;
    ViewModelStore empty(none);
    EXPECT_THROW((void)empty.get<First>(), std::logic_error);
}

// A price page's store lives while its page is open or still drawn, then goes with its view
// models; the root's PriceViewModelStores ending ends them all.
TEST_F(ViewModelOwnersTest, APricePagesStoreGoesWhenThePageIsNeitherOpenNorShown) {
    Navigator navigator(true);
    auto stores = std::make_unique<PriceViewModelStores>(navigator, factories);
    navigator.goTo(Screen::ScannedGameDetail{7});
    ViewModelStore* seven = stores->storeFor(7);
    (void)seven->get<First>();
    navigator.goTo(Screen::Settings{});
    EXPECT_TRUE(stores->holds(7)) << "the page waits under the settings";
    EXPECT_EQ(stores->storeFor(7), seven);

    navigator.goTo(Screen::ScannedGameDetail{8});
    (void)stores->storeFor(8)->get<Second>();
    stores->setShown(8, true);
    navigator.goBack();
    EXPECT_TRUE(stores->holds(8)) << "closed but still drawn";
    EXPECT_TRUE(ended.empty());
    stores->setShown(8, false);
    EXPECT_FALSE(stores->holds(8));
    EXPECT_EQ(ended, std::vector<std::string>{"second"});

    navigator.goBack();                            // the settings
    navigator.goTo(Screen::ScannedGameDetail{9});  // replaces the page of 7
    EXPECT_FALSE(stores->holds(7));
    EXPECT_EQ(ended, (std::vector<std::string>{"second", "first"}));

    (void)stores->storeFor(9)->get<First>();
    stores.reset();
    EXPECT_EQ(ended.size(), 3u);
    navigator.goBack();  // nothing is left listening
}

}  // namespace
}  // namespace cartavo::presentation
