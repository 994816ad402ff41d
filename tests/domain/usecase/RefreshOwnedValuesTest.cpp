#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "domain/pricing/PriceAnalyzer.h"
#include "domain/usecase/RefreshOwnedValuesUseCase.h"
#include "domain/usecase/SelectMarketUseCase.h"
#include "domain/usecase/UseCaseTest.h"
#include "support/PricingAnswers.h"

namespace cartavo::domain {
namespace {

using testing::failedAnswer;
using testing::guideAnswer;
using testing::noSourcesAnswer;
using Progress = std::pair<int32_t, int32_t>;

const GamePricing LOOSE_ONLY = guideAnswer(Market::US, {{ItemCondition::LOOSE, 2000}});

class RefreshOwnedValuesTest : public UseCaseTest {
protected:
    static int64_t looseList() {
        return PriceAnalyzer::analyze(LOOSE_ONLY, pricingPolicy(Market::US))
            .byCondition.at(ItemCondition::LOOSE)
            .suggestion->listCents;
    }

    // Stores an item and returns it as the collection screen would hand it in.
    OwnedItem item(std::string title, ItemCondition condition = ItemCondition::LOOSE,
                   std::optional<std::string> region = std::nullopt,
                   std::optional<std::string> barcode = std::nullopt) {
        OwnedItem i{.title = std::move(title),
                    .platform = "NES",
                    .region = std::move(region),
                    .condition = condition,
                    .barcode = std::move(barcode),
                    .valueCents = 100};
        i.id = owned.put(i);
        return i;
    }

    ValueRefreshOutcome refresh(const std::vector<OwnedItem>& items) {
        return refresher.invoke(
            items, [this](int32_t done, int32_t total) { progress.emplace_back(done, total); });
    }

    std::vector<std::string> pricedTitles() const {
        std::vector<std::string> titles;
        for (const auto& request : pricing.requests()) titles.push_back(request.game.title);
        return titles;
    }

    util::FixedTimeZoneProvider utc{util::TimeZone::utc()};
    RefreshOwnedValuesUseCase refresher{owned, pricing, refreshLog, time, utc};
    std::vector<Progress> progress;
};

TEST_F(RefreshOwnedValuesTest, AnEmptyCollectionReportsOnceAndRecordsNothing) {
    EXPECT_EQ(refresh({}), ValueRefreshOutcome(Updated{0, 0}));
    EXPECT_EQ(progress, (std::vector<Progress>{{0, 0}}));
    EXPECT_TRUE(pricing.requests().empty());
    EXPECT_EQ(refreshLog.lastRefreshedAt(), std::nullopt);
}

TEST_F(RefreshOwnedValuesTest, EachDistinctGameIsPricedOnce) {
    pricing.answerAll(LOOSE_ONLY);
    const std::vector<OwnedItem> items{
        item("Zelda"),
        item("ZELDA", ItemCondition::CIB),           // case alone: one game
        item("Zelda "),                              // a trailing blank: its own game
        item("Zelda", ItemCondition::LOOSE, "PAL"),  // a region: another game
        item("Zelda", ItemCondition::LOOSE, std::nullopt, "0045496"),  // a barcode: another
    };

    EXPECT_EQ(refresh(items), ValueRefreshOutcome(Updated{4, 5}));

    EXPECT_EQ(pricedTitles(), (std::vector<std::string>{"Zelda", "Zelda ", "Zelda", "Zelda"}));
    EXPECT_EQ(pricing.requests()[2].game.region, "PAL");
    EXPECT_EQ(pricing.requests()[3].barcode, "0045496");
    EXPECT_EQ(pricing.requests()[0].game.confidence, 1.0f);
}

TEST_F(RefreshOwnedValuesTest, ProgressIsReportedBeforeEachGameAndAtTheEnd) {
    pricing.answerAll(LOOSE_ONLY);
    const std::vector<OwnedItem> items{
        item("A"), item("A", ItemCondition::CIB), item("B"),
        item("C"), item("C", ItemCondition::CIB), item("C", ItemCondition::NEW)};

    (void)refresh(items);

    EXPECT_EQ(progress, (std::vector<Progress>{{0, 6}, {2, 6}, {3, 6}, {6, 6}}));
    EXPECT_EQ(refreshLog.lastRefreshedAt(), time.now());
}

TEST_F(RefreshOwnedValuesTest, EachItemGetsTheSuggestionOfItsOwnCondition) {
    pricing.answerAll(LOOSE_ONLY);
    const OwnedItem loose = item("Zelda");
    const OwnedItem sealed = item("Zelda", ItemCondition::NEW);

    EXPECT_EQ(refresh({loose, sealed}), ValueRefreshOutcome(Updated{1, 2}));

    EXPECT_EQ(owned.getById(loose.id)->valueCents, looseList());
    EXPECT_EQ(owned.getById(loose.id)->valueCurrency, "USD");
    EXPECT_EQ(owned.getById(sealed.id)->valueCents, 100)
        << "no NEW suggestion: the old value stays";
}

TEST_F(RefreshOwnedValuesTest, TheFirstRateLimitedAnswerStopsTheRefresh) {
    pricing.answerAll(LOOSE_ONLY);
    pricing.answerFor("B", failedAnswer(Market::US, true));
    const std::vector<OwnedItem> items{item("A"), item("A", ItemCondition::CIB), item("B"),
                                       item("C")};

    EXPECT_EQ(refresh(items), ValueRefreshOutcome(Limited{1, 4}));

    EXPECT_EQ(pricedTitles(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(progress, (std::vector<Progress>{{0, 4}, {2, 4}}));
    EXPECT_EQ(refreshLog.lastRefreshedAt(), std::nullopt);
}

TEST_F(RefreshOwnedValuesTest, WithoutPriceSourcesNothingIsWritten) {
    pricing.answerAll(noSourcesAnswer());
    const std::vector<OwnedItem> items{item("A"), item("B")};

    EXPECT_EQ(refresh(items), ValueRefreshOutcome(NoPriceSources{}));

    EXPECT_EQ(pricing.requests().size(), 1U);
    EXPECT_EQ(owned.calls().count("updateValue"), 0U);
    EXPECT_EQ(refreshLog.lastRefreshedAt(), std::nullopt);
}

TEST_F(RefreshOwnedValuesTest, SourcesThatFailForEveryGameAreAFailureAndTheRefreshStaysDue) {
    struct Case {
        const char* name;
        GamePricing answer;
    };
    GamePricing ebayDownGuideMissing = failedAnswer();
    ebayDownGuideMissing.failures.erase(ebayDownGuideMissing.failures.begin());
    ebayDownGuideMissing.notConfigured = {Source::PRICE_CHARTING};
    const Case cases[] = {
        {"both sources failed", failedAnswer()},
        {"the one configured source failed", ebayDownGuideMissing},
    };
    for (const Case& c : cases) {
        pricing.answerAll(c.answer);
        EXPECT_EQ(refresh({item("A"), item("B"), item("B", ItemCondition::CIB)}),
                  ValueRefreshOutcome(SourcesFailed{3}))
            << c.name;
        EXPECT_EQ(refreshLog.lastRefreshedAt(), std::nullopt) << c.name;
        EXPECT_TRUE(refresher.isDue()) << c.name;
    }
    EXPECT_EQ(toString(ValueRefreshOutcome(SourcesFailed{3})), "SourcesFailed(total=3)");
}

TEST_F(RefreshOwnedValuesTest, OneAnsweredGameMakesTheRefreshCount) {
    pricing.answerAll(failedAnswer());
    pricing.answerFor("B", LOOSE_ONLY);

    EXPECT_EQ(refresh({item("A"), item("B")}), ValueRefreshOutcome(Updated{1, 2}));
    EXPECT_EQ(refreshLog.lastRefreshedAt(), time.now());
    EXPECT_FALSE(refresher.isDue());
}

TEST_F(RefreshOwnedValuesTest, ARefreshIsDueOncePerLocalDay) {
    struct Case {
        const char* name;
        const char* zone;
        std::optional<const char*> last;
        const char* now;
        bool due;
    };
    const Case cases[] = {
        {"never refreshed", "UTC", std::nullopt, "2025-03-06T12:00:00Z", true},
        {"earlier the same day", "UTC", "2025-03-06T00:10:00Z", "2025-03-06T23:50:00Z", false},
        {"past midnight in Berlin, same day in UTC", "Europe/Berlin", "2025-03-06T22:30:00Z",
         "2025-03-06T23:30:00Z", true},
        {"the same instants in UTC", "UTC", "2025-03-06T22:30:00Z", "2025-03-06T23:30:00Z", false},
        {"past midnight in Los Angeles", "America/Los_Angeles", "2025-03-06T07:30:00Z",
         "2025-03-06T08:30:00Z", true},
        {"the same instants in Berlin", "Europe/Berlin", "2025-03-06T07:30:00Z",
         "2025-03-06T08:30:00Z", false},
    };
    for (const Case& c : cases) {
        const util::ManualClock clock(at(c.now));
        const util::FixedTimeZoneProvider zone(util::TimeZone::of(c.zone).value());
        testing::FakeValueRefreshLog log;
        if (c.last) log.put(at(*c.last));
        EXPECT_EQ(RefreshOwnedValuesUseCase(owned, pricing, log, clock, zone).isDue(), c.due)
            << c.name;
    }
}

TEST_F(RefreshOwnedValuesTest, ARunDuringWhichTheMarketChangedOrTheLogWasClearedIsNotTheDays) {
    struct Case {
        const char* name;
        std::optional<const char*> logBefore;
        std::function<void()> duringTheFirstPricing;
        const char* secondCurrency;
    };
    SelectMarketUseCase select{settings, refreshLog};
    const Case cases[] = {
        {"another market chosen", "2025-03-05T12:00:00Z", [&] { select.invoke(Market::GERMANY); },
         "EUR"},
        {"a backup restored over an empty log", std::nullopt, [&] { refreshLog.clear(); }, "USD"},
        {"the market changed behind the log", "2025-03-05T12:00:00Z",
         [&] { settings.setMarket(Market::GERMANY); }, "EUR"},
    };
    for (const Case& c : cases) {
        settings.put({});
        refreshLog.put(c.logBefore ? std::optional(at(*c.logBefore)) : std::nullopt);
        // Priced in the market of the moment, as the real repository does.
        pricing.answerWith([&, first = true](const RecognizedGame&, const auto&) mutable {
            GamePricing answer =
                guideAnswer(settings.currentMarket(), {{ItemCondition::LOOSE, 2000}});
            if (std::exchange(first, false)) c.duringTheFirstPricing();
            return answer;
        });
        const OwnedItem a = item("A");
        const OwnedItem b = item("B");

        EXPECT_EQ(refresh({a, b}), ValueRefreshOutcome(Updated{2, 2})) << c.name;

        EXPECT_EQ(owned.getById(a.id)->valueCurrency, "USD") << c.name;
        EXPECT_EQ(owned.getById(b.id)->valueCurrency, c.secondCurrency) << c.name;
        EXPECT_TRUE(refresher.isDue()) << c.name << ": counted as the day's refresh";
    }
}

TEST_F(RefreshOwnedValuesTest, ACancelledRefreshKeepsTheValuesWrittenAndRecordsNothing) {
    const OwnedItem first = item("A");
    pricing.answerAll(LOOSE_ONLY);
    pricing.calls().before("pricesFor", [this] {
        if (pricing.requests().size() == 2) parkUntilCancelled();
    });

    EXPECT_TRUE(endsCancelledWhenParked([&] { (void)refresh({first, item("B")}); }));

    EXPECT_EQ(owned.getById(first.id)->valueCents, looseList());
    EXPECT_EQ(refreshLog.lastRefreshedAt(), std::nullopt);
}

}  // namespace
}  // namespace cartavo::domain
