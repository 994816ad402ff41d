#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "presentation/ViewModelOwner.h"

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

TEST_F(ViewModelOwnersTest, AnOwnerKeepsOneOfEachClassUntilItIsCleared) {
    ViewModelOwner owner(factories);
    First& first = owner.get<First>();
    EXPECT_EQ(&owner.get<First>(), &first);
    (void)owner.get<Second>();
    EXPECT_EQ(made, 2);
    EXPECT_EQ(owner.size(), 2u);

    owner.clear();
    EXPECT_EQ(ended, (std::vector<std::string>{"second", "first"})) << "newest first";
    EXPECT_FALSE(owner.has<First>());
    (void)owner.get<First>();
    EXPECT_EQ(made, 3) << "a cleared owner makes a new one";
}

TEST_F(ViewModelOwnersTest, AFailingFactoryLeavesNothingAndTheNextRequestTriesAgain) {
    bool fail = true;
    factories.add<First>([&]() -> std::unique_ptr<First> {
        if (fail) throw std::runtime_error("settings unreadable");
        return std::make_unique<First>("first", ended);
    });
    ViewModelOwner owner(factories);
    EXPECT_THROW((void)owner.get<First>(), std::runtime_error);
    EXPECT_FALSE(owner.has<First>());
    fail = false;
    EXPECT_NO_THROW((void)owner.get<First>());

    ViewModelFactories none;
    ViewModelOwner empty(none);
    EXPECT_THROW((void)empty.get<First>(), std::logic_error);
}

}  // namespace
}  // namespace cartavo::presentation
