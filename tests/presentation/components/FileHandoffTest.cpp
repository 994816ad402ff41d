#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <functional>
#include <stop_token>
#include <string_view>

#include "data/files/DesktopLocalFile.h"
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
    // A file it did not prepare is not its to delete.
    EXPECT_TRUE(QFile::exists(source));
}

// Whatever way a share ends, the file prepared for it goes: it only waited to be handed over.
TEST(FileSharingTest, ThePreparedFileGoesOnceHandedOver) {
    QTemporaryDir folder;
    const QString chosen = folder.filePath(QStringLiteral("Documents/chosen.csv"));
    QDir(folder.path()).mkdir(QStringLiteral("Documents"));
    const auto bytes = [] {
        return SharedFile("cartavo.csv", "text/csv", {'a', 'b'});
    };
    const auto archive = [&] {
        const QString path = folder.filePath(QStringLiteral("cartavo-backup-2025-03-05.zip"));
        write(path, "PK");
        return SharedFile("cartavo-backup-2025-03-05.zip", "application/zip",
                          std::make_shared<data::DesktopLocalFile>(path.toStdString()));
    };
    struct Case {
        const char* name;
        std::function<SharedFile()> file;
        std::function<void(FileSharing&, const QString&)> end;
    };
    const auto saveTo = [](const QString& place) {
        return [place](FileSharing& sharing, const QString& path) {
            QSignalSpy done(&sharing, &FileSharing::saved);
            QSignalSpy failed(&sharing, &FileSharing::failed);
            sharing.saveTo(path, QUrl::fromLocalFile(place));
            ASSERT_TRUE(QTest::qWaitFor([&] { return done.count() + failed.count() > 0; }, 5000));
        };
    };
    const Case cases[] = {
        {"saved", bytes, saveTo(chosen)},
        {"a backup saved", archive, saveTo(chosen)},
        {"the copy failed", archive, saveTo(folder.filePath(QStringLiteral("missing/x.zip")))},
        {"no local place", bytes,
         [](FileSharing& sharing, const QString& path) {
             sharing.saveTo(path, QUrl(QStringLiteral("https://example.com/upload")));
         }},
        {"no place chosen", archive,
         [](FileSharing& sharing, const QString&) {
             sharing.discard();
         }},
        {"another share in its place", bytes,
         [](FileSharing& sharing, const QString&) {
             (void)sharing.prepare(SharedFile("other.csv", "text/csv", {'c'}));
         }},
        {"the sharer goes", archive,
         [](FileSharing&, const QString&) {
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString path;
        {
            FileSharing sharing;
            sharing.setFolder(folder.path().toStdString());
            path = sharing.prepare(c.file());
            ASSERT_TRUE(QFile::exists(path));
            c.end(sharing, path);
            // Until the sharer goes, only a file it still offers stays.
            EXPECT_EQ(QFile::exists(path), std::string_view(c.name) == "the sharer goes");
        }
        EXPECT_FALSE(QFile::exists(path));
        QFile::remove(folder.filePath(QStringLiteral("other.csv")));
    }
    EXPECT_EQ(contentOf(chosen), QByteArray("PK"));
}

}  // namespace
}  // namespace cartavo::presentation
