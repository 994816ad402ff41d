#include "presentation/recent/RecentScansViewModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "i18n/Strings.h"
#include "support/FakeAwaitingPriceRepository.h"
#include "support/FakeOwnedRepository.h"
#include "support/FakeScannedGameRepository.h"
#include "support/FakeStorage.h"
#include "util/concurrent/ManualMainDispatcher.h"
#include "util/concurrent/VirtualTime.h"

namespace cartavo::presentation {
namespace {

using namespace std::chrono_literals;
using domain::ScannedGame;

const util::Instant NOON = util::Instant::fromEpochSeconds(1741262400);  // 2025-03-06 12:00 UTC

ScannedGame scanOf(std::string title, util::Instant at) {
    ScannedGame scan;
    scan.recognizedGame.title = std::move(title);
    scan.recognizedGame.platform = "Sony PlayStation 2";
    scan.scannedAt = at;
    return scan;
}

struct Fixture {
    Fixture() { i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH); }
    ~Fixture() { viewModel.reset(); }

    void make() {
        viewModel = std::make_unique<RecentScansViewModel>(
            domain::ObserveRecentScansUseCase(scans, owned, awaiting),
            domain::DeleteScannedGameUseCase(scans), main, time, utc);
    }
    void settle() {
        for (int round = 0; round < 50; ++round) {
            time.runUntilIdle();
            if (main.drain() == 0) return;
        }
    }
    std::vector<std::string> titles() const {
        std::vector<std::string> out;
        for (const auto& recent : viewModel->scansModel()->scans()) {
            out.push_back(recent.scan.recognizedGame.title);
        }
        return out;
    }

    util::VirtualTime time{NOON};
    util::FixedTimeZoneProvider utc{util::TimeZone::utc()};
    util::ManualMainDispatcher main;
    testing::FakeStorage storage{time};
    testing::FakeScannedGameRepository scans{storage};
    testing::FakeOwnedRepository owned{storage};
    testing::FakeAwaitingPriceRepository awaiting;
    std::unique_ptr<RecentScansViewModel> viewModel;
};

TEST(RecentScansViewModelTest, FollowsTheStoredScansNewestFirst) {
    Fixture f;
    f.scans.put(scanOf("Okami", NOON - 2h));
    f.make();
    QAbstractItemModelTester tester(f.viewModel->scansModel(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_TRUE(f.viewModel->loading());
    f.viewModel->setObserved(true);
    f.settle();
    EXPECT_FALSE(f.viewModel->loading());
    EXPECT_EQ(f.titles(), (std::vector<std::string>{"Okami"}));

    QSignalSpy inserted(f.viewModel->scansModel(), &QAbstractItemModel::rowsInserted);
    const int64_t ico = f.scans.put(scanOf("Ico", NOON - 1h));
    f.settle();
    EXPECT_EQ(f.titles(), (std::vector<std::string>{"Ico", "Okami"}));
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 0);
    EXPECT_EQ(f.viewModel->scansModel()->firstId(), ico);  // the list jumps to it

    f.viewModel->remove(ico);
    f.settle();
    EXPECT_EQ(f.titles(), (std::vector<std::string>{"Okami"}));
    EXPECT_TRUE(f.viewModel->message().isEmpty());
}

TEST(RecentScansViewModelTest, AnEmptyHistoryIsNotLoading) {
    Fixture f;
    f.make();
    f.viewModel->setObserved(true);
    f.settle();
    EXPECT_FALSE(f.viewModel->loading());
    EXPECT_EQ(f.viewModel->scansModel()->count(), 0);
    EXPECT_EQ(f.viewModel->scansModel()->firstId(), -1);
}

TEST(RecentScansViewModelTest, AFailedDeleteKeepsTheScanAndSaysSo) {
    Fixture f;
    const int64_t id = f.scans.put(scanOf("Okami", NOON));
    f.make();
    f.viewModel->setObserved(true);
    f.settle();

    f.scans.calls().fail("delete", "database is locked");
    f.viewModel->remove(id);
    f.settle();
    EXPECT_EQ(f.titles(), (std::vector<std::string>{"Okami"}));
    EXPECT_EQ(f.viewModel->message(), "Couldn't delete the scan.");
    f.viewModel->messageShown();
    EXPECT_TRUE(f.viewModel->message().isEmpty());
}

TEST(RecentScansViewModelTest, RowTexts) {
    struct Case {
        const char* name;
        std::optional<std::chrono::hours> pricedAgo;
        bool owned;
        std::string supporting;
        std::string price;
        std::string age;
    } cases[] = {
        {"no snapshot", std::nullopt, false, "PS2 • Mar 6, 2025", "", ""},
        {"owned", std::nullopt, true, "PS2 • Mar 6, 2025 • Owned ✓", "", ""},
        {"priced 6 days ago", std::chrono::hours(24 * 6), false, "PS2 • Mar 6, 2025", "$12.50", ""},
        {"priced 7 days ago", std::chrono::hours(24 * 7), false, "PS2 • Mar 6, 2025", "$12.50",
         "1 week ago"},
    };
    i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH);
    for (const Case& c : cases) {
        domain::RecentScan recent{.scan = scanOf("Okami", NOON), .owned = c.owned};
        if (c.pricedAgo) {
            recent.scan.priceSnapshot =
                domain::PriceSnapshot{.cents = 1250,
                                      .condition = domain::ItemCondition::CIB,
                                      .pricedAt = NOON - *c.pricedAgo,
                                      .currency = "USD"};
        }
        const RecentScanTexts texts =
            recentScanTexts(recent, domain::Market::US, NOON, util::TimeZone::utc());
        EXPECT_EQ(texts.supporting, c.supporting) << c.name;
        EXPECT_EQ(texts.price, c.price) << c.name;
        EXPECT_EQ(texts.condition, c.pricedAgo ? "Complete in box" : "") << c.name;
        EXPECT_EQ(texts.age, c.age) << c.name;
        EXPECT_EQ(texts.console, "PS2") << c.name;
    }
}

TEST(RecentScansViewModelTest, DeleteSentenceAndPendingPrice) {
    Fixture f;
    domain::RecentScan ownedWithPhoto{.scan = scanOf("Okami", NOON), .owned = true};
    ownedWithPhoto.scan.id = 1;
    ownedWithPhoto.scan.imageUri = "file:///photos/1.jpg";
    domain::RecentScan photo = ownedWithPhoto;
    photo.scan.id = 2;
    photo.owned = false;
    domain::RecentScan typed{.scan = scanOf("Ico", NOON), .awaitingPrice = true};
    typed.scan.id = 3;
    domain::RecentScan pricedButListed = typed;  // a snapshot wins over the waiting set
    pricedButListed.scan.id = 4;
    pricedButListed.scan.priceSnapshot = domain::PriceSnapshot{.cents = 100, .currency = "USD"};

    RecentScansModel model(f.time, f.utc);
    model.setScans({ownedWithPhoto, photo, typed, pricedButListed});
    const auto text = [&](int row, int role) {
        return model.data(model.index(row), role).toString().toStdString();
    };
    EXPECT_EQ(text(0, RecentScansModel::DeleteTextRole),
              "Okami will be removed from Recent scans. It stays in Own.");
    EXPECT_EQ(text(1, RecentScansModel::DeleteTextRole), "Okami and its photo will be removed.");
    EXPECT_EQ(text(2, RecentScansModel::DeleteTextRole), "Ico will be removed from Recent scans.");
    EXPECT_TRUE(model.data(model.index(2), RecentScansModel::AwaitingPriceRole).toBool());
    EXPECT_FALSE(model.data(model.index(3), RecentScansModel::AwaitingPriceRole).toBool());
    EXPECT_EQ(model.rowOf(3), 2);
    EXPECT_EQ(model.rowOf(99), -1);
}

}  // namespace
}  // namespace cartavo::presentation
