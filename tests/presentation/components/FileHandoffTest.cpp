#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <filesystem>
#include <stop_token>

#include "presentation/components/FileSharing.h"
#include "presentation/components/PickedFile.h"
#include "support/FakeFiles.h"
#include "util/concurrent/Cancelled.h"
#include "util/concurrent/CurrentTask.h"

namespace cartavo::presentation {
namespace {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A picked backup in a folder of the user's, and the app's private folder for copies.
struct Folders {
    Folders() { write(original, backup); }

    QTemporaryDir user;
    QTemporaryDir copies;
    QString original = user.filePath(QStringLiteral("My backup.zip"));
    QByteArray backup = QByteArray("PK\x03\x04", 4) + QByteArray(3 << 20, 'x');  // a few blocks
    testing::FakeFiles files;
    PickedFile::LocalFileMaker maker = [this](const std::string& path) {
        return files.file(path);
    };
};

TEST(PickedFileTest, CopiesThePickedFileAndLeavesTheOriginalAlone) {
    Folders f;
    const PickedFile picked(QUrl::fromLocalFile(f.original), f.maker,
                            f.copies.path().toStdString());
    const auto local = picked.localCopy();

    const QString copy = QString::fromStdString(local->path());
    EXPECT_TRUE(copy.startsWith(f.copies.path() + "/"));
    EXPECT_NE(copy, f.original);
    EXPECT_EQ(contentOf(copy), f.backup);
    EXPECT_EQ(contentOf(f.original), f.backup);
    EXPECT_EQ(std::filesystem::status(copy.toStdString()).permissions()
                  & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);

    // The caller deleting its copy never reaches the user's file.
    ASSERT_TRUE(QFile::remove(copy));
    EXPECT_TRUE(QFile::exists(f.original));
    // Two picks of one file give two copies.
    EXPECT_NE(picked.localCopy()->path(), picked.localCopy()->path());
}

TEST(PickedFileTest, UnreadablePicksFailNamingTheFile) {
    Folders f;
    struct Case {
        const char* name;
        QUrl url;
    } const cases[] = {
        {"missing", QUrl::fromLocalFile(f.user.filePath(QStringLiteral("gone.zip")))},
        {"not-a-local-file", QUrl(QStringLiteral("https://example.com/gone.zip"))},
        {"a-folder", QUrl::fromLocalFile(f.user.path())},
    };
    for (const Case& c : cases) {
        const PickedFile picked(c.url, f.maker, f.copies.path().toStdString());
        try {
            (void)picked.localCopy();
            ADD_FAILURE() << c.name;
        } catch (const std::runtime_error& failure) {
            EXPECT_EQ(std::string(failure.what()).rfind("can't read ", 0), 0u) << c.name;
        }
    }
    EXPECT_TRUE(QDir(f.copies.path()).isEmpty());
}

TEST(PickedFileTest, ACancelledCopyLeavesNothingBehind) {
    Folders f;
    const PickedFile picked(QUrl::fromLocalFile(f.original), f.maker,
                            f.copies.path().toStdString());
    std::stop_source stop;
    stop.request_stop();
    util::StopTokenScope cancelled(stop.get_token());
    EXPECT_THROW((void)picked.localCopy(), util::Cancelled);
    EXPECT_TRUE(QDir(f.copies.path()).isEmpty());
    EXPECT_EQ(contentOf(f.original), f.backup);
}

TEST(FileSharingTest, BytesAreWrittenUnderTheirNameAndReplaceAnEarlierShare) {
    QTemporaryDir folder;
    FileSharing sharing;
    sharing.setFolder(folder.path().toStdString());

    const QString first = sharing.prepare(SharedFile("cartavo.csv", "text/csv", {'a', 'b'}));
    EXPECT_EQ(first, folder.filePath(QStringLiteral("cartavo.csv")));
    EXPECT_EQ(contentOf(first), QByteArray("ab"));
    const QString second = sharing.prepare(SharedFile("cartavo.csv", "text/csv", {'c'}));
    EXPECT_EQ(second, first);
    EXPECT_EQ(contentOf(second), QByteArray("c"));
}

TEST(FileSharingTest, NamesThatAreNoPlainFileNameAreRefused) {
    QTemporaryDir folder;
    FileSharing sharing;
    sharing.setFolder(folder.path().toStdString());
    for (const char* name : {"../escape.csv", "a/b.csv", "..", ".", ""}) {
        EXPECT_TRUE(sharing.prepare(SharedFile(name, "text/csv", {'x'})).isEmpty()) << name;
    }
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST(FileSharingTest, AFileIsSharedFromWhereItIsWithoutWriting) {
    QTemporaryDir folder;
    testing::FakeFiles files;
    FileSharing sharing;
    sharing.setFolder(folder.path().toStdString());
    const SharedFile backup("cartavo-backup.zip", "application/zip",
                            files.file("/exports/cartavo-backup-2025-03-05.zip"));
    EXPECT_EQ(sharing.prepare(backup), QStringLiteral("/exports/cartavo-backup-2025-03-05.zip"));
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_TRUE(files.paths().empty());
}

TEST(FileSharingTest, SavingCopiesToTheChosenPlace) {
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("export.csv"));
    write(source, "rows");
    const QString chosen = folder.filePath(QStringLiteral("chosen.csv"));
    write(chosen, "old");

    FileSharing sharing;
    QSignalSpy saved(&sharing, &FileSharing::saved);
    QSignalSpy failed(&sharing, &FileSharing::failed);
    sharing.saveTo(source, QUrl::fromLocalFile(chosen));
    ASSERT_TRUE(saved.wait(5000));
    EXPECT_EQ(contentOf(chosen), QByteArray("rows"));
    EXPECT_EQ(failed.count(), 0);

    // A copy that cannot be made leaves the chosen place as it was.
    sharing.saveTo(folder.filePath(QStringLiteral("missing.csv")), QUrl::fromLocalFile(chosen));
    ASSERT_TRUE(failed.wait(5000));
    EXPECT_EQ(contentOf(chosen), QByteArray("rows"));
    sharing.saveTo(source, QUrl(QStringLiteral("https://example.com/upload")));
    EXPECT_EQ(failed.count(), 2);
}

}  // namespace
}  // namespace cartavo::presentation
