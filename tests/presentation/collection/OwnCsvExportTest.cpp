#include "presentation/collection/OwnCsvExport.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <stdexcept>

#include "presentation/collection/OwnViewModelFixture.h"

namespace cartavo::presentation {
namespace {

TEST(OwnCsvExportTest, ExportHoldsTheWholeCollectionWhateverTheFilters) {
    OwnViewModelFixture f;
    f.own("Tetris", 500, "Game Boy");
    f.own("Banjo", 900);
    f.log.put(f.time.now());
    f.make();
    f.viewModel->setObserved(true);
    f.viewModel->onConsoleSelected("game boy");
    f.settle();
    ASSERT_EQ(f.viewModel->itemsModel()->rowCount(), 1);

    OwnCsvExport& csv = *f.viewModel->csvExport();
    const SharedFile file = csv.csvExport();
    EXPECT_EQ(file.name(), "cartavo-own-2025-03-06.csv");
    EXPECT_EQ(file.mimeType(), "text/csv");
    ASSERT_TRUE(file.bytes().has_value());
    const std::string text(file.bytes()->begin(), file.bytes()->end());
    EXPECT_TRUE(text.starts_with("\xEF\xBB\xBF"));
    EXPECT_NE(text.find("Tetris"), std::string::npos);
    EXPECT_NE(text.find("Banjo"), std::string::npos);

    QSignalSpy ready(&csv, &OwnCsvExport::exportReady);
    csv.exportCsv();
    f.settle();
    ASSERT_EQ(ready.count(), 1);
    EXPECT_EQ(ready.at(0).at(0).value<SharedFile>().bytes(), file.bytes());
}

TEST(OwnCsvExportTest, AnUnreadableCollectionFailsTheExport) {
    OwnStores f;
    UnreadableCollection unreadable(f.owned);
    const OwnCollection collection{domain::ObserveOwnedItemsUseCase(unreadable)};
    OwnCsvExport csv(collection, f.time, f.utc, f.main);
    f.settle();
    EXPECT_THROW((void)csv.csvExport(), std::runtime_error);

    QSignalSpy ready(&csv, &OwnCsvExport::exportReady);
    QSignalSpy failed(&csv, &OwnCsvExport::exportFailed);
    csv.exportCsv();
    f.settle();
    EXPECT_EQ(ready.count(), 0);
    EXPECT_EQ(failed.count(), 1);
}

}  // namespace
}  // namespace cartavo::presentation
