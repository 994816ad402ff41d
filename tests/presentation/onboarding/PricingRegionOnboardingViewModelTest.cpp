#include "presentation/onboarding/PricingRegionOnboardingViewModel.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <optional>
#include <string>

#include "domain/usecase/SelectMarketUseCase.h"
#include "support/FakeSettingsRepository.h"
#include "support/FakeValueRefreshLog.h"

namespace cartavo::presentation {
namespace {

struct FirstRun {
    explicit FirstRun(std::optional<std::string> country = std::nullopt)
        : viewModel(domain::PricingRegionOnboardingUseCase(
            settings, domain::SelectMarketUseCase(settings, log), [country] { return country; })) {}

    testing::FakeSettingsRepository settings;
    testing::FakeValueRefreshLog log;
    PricingRegionOnboardingViewModel viewModel;
};

TEST(PricingRegionOnboardingViewModelTest, SuggestsTheMarketOfTheDevicesCountry) {
    const struct Case {
        const char* name;
        std::optional<std::string> country;
        const char* detected;
    } cases[] = {
        {"a market's country", "GB", "UK"},
        {"a euro country", "ES", "SPAIN"},
        {"a country of no market", "BR", ""},
        {"no country", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        FirstRun run(c.country);
        EXPECT_EQ(run.viewModel.property("detected").toString().toStdString(), c.detected)
            << c.name;
        EXPECT_TRUE(run.viewModel.needed()) << c.name;
    }
}

TEST(PricingRegionOnboardingViewModelTest, ChoosingSavesTheMarketAndEndsTheQuestion) {
    FirstRun run("GB");
    QSignalSpy changes(&run.viewModel, &PricingRegionOnboardingViewModel::neededChanged);

    run.viewModel.choose(QStringLiteral("NARNIA"));
    EXPECT_TRUE(run.viewModel.needed()) << "no market has that name";
    EXPECT_FALSE(run.settings.hasChosenMarket());

    // The default market confirmed as it is still counts as a choice.
    run.viewModel.choose(QStringLiteral("US"));
    EXPECT_FALSE(run.viewModel.needed());
    EXPECT_TRUE(run.settings.hasChosenMarket());
    EXPECT_EQ(changes.count(), 1);

    FirstRun again("GB");
    again.settings.setMarket(domain::Market::US);
    EXPECT_FALSE(PricingRegionOnboardingViewModel(
                     domain::PricingRegionOnboardingUseCase(
                         again.settings, domain::SelectMarketUseCase(again.settings, again.log),
                         [] { return std::optional<std::string>(); }))
                     .needed())
        << "a later start does not ask";
}

TEST(PricingRegionOnboardingViewModelTest, ASaveThatFailsKeepsTheQuestion) {
    FirstRun run;
    run.settings.calls().fail("setMarket", "disk full");
    run.viewModel.choose(domain::Market::ITALY);
    EXPECT_TRUE(run.viewModel.needed());
}

}  // namespace
}  // namespace cartavo::presentation
