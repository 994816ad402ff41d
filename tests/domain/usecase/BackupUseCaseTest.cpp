#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "domain/repository/InvalidBackupException.h"
#include "domain/usecase/CreateBackupUseCase.h"
#include "domain/usecase/RestoreBackupUseCase.h"
#include "domain/usecase/UseCaseTest.h"
#include "support/FakeBackupRepository.h"
#include "support/FakeExportFolder.h"
#include "support/FakeFiles.h"
#include "util/concurrent/CurrentTask.h"
#include "util/time/TimeZone.h"

namespace cartavo::domain {
namespace {

using testing::FakeBackupRepository;

const BackupSummary ON_DEVICE{.scans = 10, .ownedGames = 5, .photos = 4};

class BackupUseCaseTest : public UseCaseTest {
protected:
    BackupUseCaseTest() { backups.setStored(ON_DEVICE); }

    static util::FixedTimeZoneProvider zone(std::string_view id) {
        return util::FixedTimeZoneProvider(util::TimeZone::of(id).value());
    }

    testing::FakeFiles files;
    testing::FakeExportFolder folder{files};
    FakeBackupRepository backups{time};
    util::FixedTimeZoneProvider berlin = zone("Europe/Berlin");
    CreateBackupUseCase create{backups, folder, time, util::Dispatchers::io(), berlin};
    RestoreBackupUseCase restore{backups, refreshLog, util::Dispatchers::io()};
    // The name of a backup made now (2025-03-06T12:00Z) in Berlin.
    const std::string todaysPath = "/export/cartavo-backup-2025-03-06.zip";
};

TEST_F(BackupUseCaseTest, TheBackupIsNamedAfterTheLocalDate) {
    struct Case {
        const char* name;
        const char* now;
        const char* zone;
        const char* fileName;
    };
    const Case cases[] = {
        {"late evening UTC is the next day at UTC+1", "2025-03-06T23:30:00Z", "GMT+01:00",
         "cartavo-backup-2025-03-07.zip"},
        {"the same instant in UTC", "2025-03-06T23:30:00Z", "UTC", "cartavo-backup-2025-03-06.zip"},
        {"after midnight UTC, before midnight in New York", "2025-03-07T00:30:00Z",
         "America/New_York", "cartavo-backup-2025-03-06.zip"},
        {"only the date counts", "2025-03-07T09:15:42Z", "Europe/Berlin",
         "cartavo-backup-2025-03-07.zip"},
    };
    for (const Case& c : cases) {
        const util::ManualClock clock(at(c.now));
        const util::FixedTimeZoneProvider local = zone(c.zone);
        const ExportFile file =
            CreateBackupUseCase(backups, folder, clock, util::Dispatchers::io(), local).invoke();
        EXPECT_EQ(file.name, c.fileName) << c.name;
        EXPECT_EQ(file.mimeType, "application/zip") << c.name;
        EXPECT_EQ(file.file->path(), folder.pathOf(c.fileName)) << c.name;
    }
}

TEST_F(BackupUseCaseTest, TheArchiveIsWrittenCompleteIntoTheExportFolder) {
    const ExportFile file = create.invoke();

    const auto written = files.read(file.file->path());
    ASSERT_TRUE(written);
    EXPECT_EQ(std::string(written->begin(), written->end()),
              FakeBackupRepository::archiveOf(BackupSummary{10, 5, 4, time.now()}));
    EXPECT_EQ(files.calls().count("close"), 1U);
}

TEST_F(BackupUseCaseTest, AFailedBackupLeavesNoFileAndReportsItsOwnError) {
    struct Case {
        const char* name;
        std::vector<const char*> failing;
        std::string message;
    };
    const Case cases[] = {
        {"the file cannot be created", {"sink"}, "can't create " + todaysPath},
        {"the first write fails", {"write"}, "couldn't write " + todaysPath},
        {"the archive fails half way", {"create"}, "archive broke"},
        {"closing fails", {"close"}, "couldn't write " + todaysPath},
        {"the archive's failure wins over closing's", {"create", "close"}, "archive broke"},
    };
    for (const Case& c : cases) {
        files.calls().clearHooks();
        backups.calls().clearHooks();
        for (const char* operation : c.failing) {
            if (std::string_view(operation) == "create") {
                backups.calls().before("create", [&] {
                    ASSERT_FALSE(files.read(todaysPath).value().empty()) << "not half-written";
                    throw std::runtime_error("archive broke");
                });
            } else {
                files.calls().fail(operation, "disk full");
            }
        }
        try {
            (void)create.invoke();
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), c.message) << c.name;
        }
        EXPECT_FALSE(files.exists(todaysPath)) << c.name;
    }
}

TEST_F(BackupUseCaseTest, ACancelledBackupLeavesNoFile) {
    backups.calls().before("create", &parkUntilCancelled);

    EXPECT_TRUE(endsCancelledWhenParked([&] { (void)create.invoke(); }));

    EXPECT_TRUE(files.paths().empty());
}

TEST_F(BackupUseCaseTest, APreviewShowsBothSidesAndChangesNothing) {
    const BackupSummary archive{
        .scans = 3, .ownedGames = 2, .photos = 1, .createdAt = at("2025-01-02T03:04:05Z")};
    files.write("/picked.zip", FakeBackupRepository::archiveOf(archive));
    refreshLog.put(time.now());

    const auto [inArchive, onDevice] = restore.preview(*files.file("/picked.zip"));

    EXPECT_EQ(inArchive, archive);
    EXPECT_EQ(onDevice, ON_DEVICE);
    EXPECT_EQ(backups.current(), ON_DEVICE);
    EXPECT_EQ(refreshLog.lastRefreshedAt(), time.now());
    EXPECT_TRUE(files.exists("/picked.zip"));
}

TEST_F(BackupUseCaseTest, ARestoreReplacesTheDataAndMakesTheValuesDue) {
    const BackupSummary archive{
        .scans = 3, .ownedGames = 2, .photos = 1, .createdAt = at("2025-01-02T03:04:05Z")};
    files.write("/picked.zip", FakeBackupRepository::archiveOf(archive));
    refreshLog.put(time.now());

    EXPECT_EQ(restore.invoke(*files.file("/picked.zip")), archive);

    EXPECT_EQ(backups.current(), (BackupSummary{3, 2, 1, std::nullopt}));
    EXPECT_EQ(refreshLog.lastRefreshedAt(), std::nullopt);
    EXPECT_TRUE(files.exists("/picked.zip"));
}

TEST_F(BackupUseCaseTest, AnUnreadableArchiveFailsWithItsReasonAndLeavesEverything) {
    struct Case {
        const char* name;
        std::string content;
        InvalidBackupException::Reason reason;
    };
    const Case cases[] = {
        {"not a backup", "PK\x03\x04 something else", InvalidBackupException::Reason::NOT_A_BACKUP},
        {"a newer format", FakeBackupRepository::archiveOf(ON_DEVICE, 2),
         InvalidBackupException::Reason::TOO_NEW},
    };
    refreshLog.put(time.now());
    for (const Case& c : cases) {
        files.write("/picked.zip", c.content);
        for (const bool confirmed : {false, true}) {
            try {
                if (confirmed) {
                    (void)restore.invoke(*files.file("/picked.zip"));
                } else {
                    (void)restore.preview(*files.file("/picked.zip"));
                }
                ADD_FAILURE() << c.name << ": no failure";
            } catch (const InvalidBackupException& error) {
                EXPECT_EQ(error.reason(), c.reason) << c.name;
            }
        }
        EXPECT_EQ(backups.current(), ON_DEVICE) << c.name;
        EXPECT_EQ(refreshLog.lastRefreshedAt(), time.now()) << c.name;
        EXPECT_TRUE(files.exists("/picked.zip")) << c.name;
    }
}

TEST_F(BackupUseCaseTest, AMissingArchiveCannotBeRead) {
    EXPECT_THROW((void)restore.preview(*files.file("/gone.zip")), std::runtime_error);
}

TEST_F(BackupUseCaseTest, ACancelledRestoreLeavesTheRefreshLog) {
    files.write("/picked.zip", FakeBackupRepository::archiveOf(ON_DEVICE));
    refreshLog.put(time.now());
    backups.calls().before("restore", &parkUntilCancelled);

    EXPECT_TRUE(endsCancelledWhenParked([&] { (void)restore.invoke(*files.file("/picked.zip")); }));

    EXPECT_EQ(refreshLog.lastRefreshedAt(), time.now());
}

TEST_F(BackupUseCaseTest, OnceTheDataIsReplacedTheRestoreSucceedsWhateverComesAfter) {
    const BackupSummary archive{
        .scans = 3, .ownedGames = 2, .photos = 1, .createdAt = at("2025-01-02T03:04:05Z")};
    files.write("/picked.zip", FakeBackupRepository::archiveOf(archive));

    {
        SCOPED_TRACE("an old photo cannot be deleted");
        refreshLog.put(time.now());
        backups.calls().fail("restored", "file busy");
        EXPECT_EQ(restore.invoke(*files.file("/picked.zip")), archive);
        EXPECT_EQ(refreshLog.lastRefreshedAt(), std::nullopt);
    }
    {
        SCOPED_TRACE("the caller is cancelled while old photos are deleted");
        backups.setStored(ON_DEVICE);
        refreshLog.put(time.now());
        util::Signal committed;
        util::Signal goOn;
        backups.calls().before("restored", [&] {
            committed.raise();
            goOn.wait();
            util::checkCancelled();  // a clean-up step that would end for a cancellation
        });
        std::optional<BackupSummary> restored;
        auto scope = util::TaskScope::supervisor(util::Dispatchers::io());
        const util::Job job =
            scope.launch([&] { restored = restore.invoke(*files.file("/picked.zip")); });
        committed.wait();
        job.cancel();
        goOn.raise();
        job.join();
        EXPECT_EQ(restored, archive);
        EXPECT_EQ(backups.current(), (BackupSummary{3, 2, 1, std::nullopt}));
        EXPECT_EQ(refreshLog.lastRefreshedAt(), std::nullopt);
    }
}

}  // namespace
}  // namespace cartavo::domain
