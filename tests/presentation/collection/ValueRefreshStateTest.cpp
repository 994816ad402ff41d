#include "presentation/collection/ValueRefreshState.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "i18n/Strings.h"

namespace cartavo::presentation {
namespace {

class ValueRefreshStateTest : public ::testing::Test {
protected:
    void SetUp() override { i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH); }
};

domain::OwnSummary withUnvalued(int32_t count) {
    domain::OwnSummary summary = domain::OwnSummary::empty("USD");
    summary.unvaluedCount = count;
    return summary;
}

TEST_F(ValueRefreshStateTest, StatusLine) {
    using Line = std::optional<std::string>;
    struct Case {
        const char* name;
        ValueRefreshState state;
        int32_t unvalued;
        Line expected;
    } cases[] = {
        {"first report names the first item", RefreshRunning{0, 12}, 0, "Updating 1 of 12…"},
        {"the last item", RefreshRunning{11, 12}, 0, "Updating 12 of 12…"},
        // The use case reports the total when it is through; never "13 of 12".
        {"the end report", RefreshRunning{12, 12}, 0, "Updating 12 of 12…"},
        {"an empty collection shows nothing", RefreshRunning{0, 0}, 3, std::nullopt},
        {"done hides the unvalued count",
         RefreshDone{.outcome = domain::Updated{2, 3}, .error = std::nullopt}, 1,
         "Updated 2 of 3 prices."},
        {"idle with unvalued items", RefreshIdle{}, 1, "1 without a price yet"},
        {"idle without", RefreshIdle{}, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(statusLine(c.state, withUnvalued(c.unvalued)), c.expected) << c.name;
    }
}

TEST_F(ValueRefreshStateTest, DoneMessage) {
    const std::vector<std::pair<RefreshDone, std::string>> cases{
        {RefreshDone{domain::Updated{0, 0}, std::nullopt}, "Updated 0 of 0 prices."},
        {RefreshDone{domain::Limited{4, 9}, std::nullopt},
         "eBay's request limit is reached: updated 4 of 9 prices. The rest will follow later."},
        {RefreshDone{domain::NoPriceSources{}, std::nullopt},
         "Prices aren't available right now (their keys haven't loaded). Your values stay as "
         "they were."},
        {RefreshDone{std::nullopt, std::string("timeout")}, "Couldn't update prices: timeout"},
    };
    for (const auto& [done, expected] : cases) EXPECT_EQ(done.message(), expected);
    // Without a reason the line still says what failed.
    EXPECT_TRUE(RefreshDone{}.message().starts_with("Couldn't update prices: "));
    EXPECT_GT(RefreshDone{}.message().size(), std::string("Couldn't update prices: ").size());
}

TEST_F(ValueRefreshStateTest, OnlyAutomaticRunsThatGaveNothingAreSilent) {
    using Outcome = std::optional<domain::ValueRefreshOutcome>;
    struct Case {
        const char* name;
        Outcome outcome;
        bool silentWhenAutomatic;
    } cases[] = {
        {"failure", std::nullopt, true},
        {"no sources", domain::NoPriceSources{}, true},
        {"all sources failed", domain::SourcesFailed{3}, true},
        {"updated none", domain::Updated{0, 3}, true},
        {"limited before any", domain::Limited{0, 3}, true},
        {"updated some", domain::Updated{1, 3}, false},
        {"limited after some", domain::Limited{2, 3}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isSilent(true, c.outcome), c.silentWhenAutomatic) << c.name;
        EXPECT_FALSE(isSilent(false, c.outcome)) << c.name;
    }
}

TEST_F(ValueRefreshStateTest, ProgressBarOnlyWhileRunningWithATotal) {
    EXPECT_EQ(progressFraction(RefreshRunning{0, 12}), 0.0);
    EXPECT_EQ(progressFraction(RefreshRunning{6, 12}), 0.5);
    EXPECT_EQ(progressFraction(RefreshRunning{0, 0}), std::nullopt);
    EXPECT_EQ(progressFraction(RefreshIdle{}), std::nullopt);
    EXPECT_EQ(progressFraction(RefreshDone{}), std::nullopt);
}

}  // namespace
}  // namespace cartavo::presentation
