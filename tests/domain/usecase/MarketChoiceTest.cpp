#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "domain/usecase/PricingRegionOnboardingUseCase.h"
#include "domain/usecase/SelectMarketUseCase.h"
#include "domain/usecase/UseCaseTest.h"
#include "support/FakeDeviceLocale.h"

namespace cartavo::domain {
namespace {

class MarketChoiceTest : public UseCaseTest {
protected:
    MarketChoiceTest() { refreshLog.put(time.now()); }

    bool refreshLogKept() { return refreshLog.lastRefreshedAt().has_value(); }

    testing::FakeDeviceLocale device;
    SelectMarketUseCase select{settings, refreshLog};
    PricingRegionOnboardingUseCase onboarding{settings, select, [this] {
                                                  return device.deviceCountryCode();
                                              }};
};

TEST_F(MarketChoiceTest, AnotherMarketClearsTheRefreshLogAndEveryChoiceIsStored) {
    struct Case {
        const char* name;
        std::optional<Market> before;
        Market chosen;
        bool logKept;
    };
    const Case cases[] = {
        {"first run, the default market", std::nullopt, Market::US, true},
        {"first run, another market", std::nullopt, Market::GERMANY, false},
        {"the market already stored", Market::GERMANY, Market::GERMANY, true},
        {"another market of the same currency", Market::GERMANY, Market::FRANCE, false},
    };
    for (const Case& c : cases) {
        settings.put({});
        if (c.before) settings.setMarket(*c.before);
        refreshLog.put(time.now());
        const size_t stores = settings.calls().count("setMarket");

        onboarding.choose(c.chosen);

        EXPECT_EQ(refreshLogKept(), c.logKept) << c.name;
        EXPECT_EQ(settings.currentMarket(), c.chosen) << c.name;
        EXPECT_EQ(settings.calls().count("setMarket"), stores + 1) << c.name;
        EXPECT_FALSE(onboarding.isNeeded()) << c.name;
    }
}

TEST_F(MarketChoiceTest, TheLogIsClearedOnlyOnceTheNewMarketIsStored) {
    // A value refresh that starts after the clear must price in the new market.
    std::optional<Market> storedAtTheClear;
    refreshLog.calls().before("clear", [&] { storedAtTheClear = settings.currentMarket(); });
    select.invoke(Market::ITALY);
    EXPECT_EQ(storedAtTheClear, Market::ITALY);
}

TEST_F(MarketChoiceTest, TheQuestionIsNeededUntilAMarketIsStored) {
    EXPECT_TRUE(onboarding.isNeeded());
    select.invoke(Market::US);
    EXPECT_FALSE(onboarding.isNeeded());
}

TEST_F(MarketChoiceTest, TheDeviceCountrySuggestsAMarket) {
    struct Case {
        std::optional<std::string> country;
        std::optional<Market> market;
    };
    const Case cases[] = {
        {"CA", Market::CANADA},
        {"GB", Market::UK},
        {std::nullopt, std::nullopt},
        {"JP", std::nullopt},
    };
    for (const Case& c : cases) {
        device.setCountry(c.country);
        EXPECT_EQ(onboarding.detected(), c.market) << c.country.value_or("none");
    }
}

}  // namespace
}  // namespace cartavo::domain
