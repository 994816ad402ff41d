#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <functional>
#include <stop_token>
#include <string_view>

#include "data/files/DesktopLocalFile.h"
#include "presentation/components/FilePicking.h"
#include "presentation/components/FileSharing.h"
#include "presentation/components/PickedFile.h"
#include "support/FakeFiles.h"
#include "support/ScopedEnv.h"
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

// A file ready to share ("rows") and a file of the user's at the chosen place ("old").
struct SaveFolder {
    SaveFolder() {
        write(source, "rows");
        write(chosen, "old");
    }
    QTemporaryDir folder;
    QString source = folder.filePath(QStringLiteral("export.csv"));
    QString chosen = folder.filePath(QStringLiteral("chosen.csv"));
};

TEST(FileSharingTest, SavingCopiesToTheChosenPlaceAndSaysWhere) {
    const SaveFolder f;
    const QString& source = f.source;
    const QString& chosen = f.chosen;
    const QTemporaryDir& folder = f.folder;

    FileSharing sharing;
    QSignalSpy saved(&sharing, &FileSharing::saved);
    QSignalSpy failed(&sharing, &FileSharing::failed);
    sharing.saveTo(source, QUrl::fromLocalFile(chosen), QStringLiteral("csv"));
    ASSERT_TRUE(saved.wait(5000));
    EXPECT_EQ(saved.takeFirst().at(0).toString(), QStringLiteral("Saved to ") + chosen);
    EXPECT_EQ(contentOf(chosen), QByteArray("rows"));
    EXPECT_EQ(failed.count(), 0);

    // Qt's own save dialog answers a typed name as a bare path; the extension is added.
    sharing.saveTo(source, QUrl(folder.path() + QStringLiteral("/typed")), QStringLiteral("csv"));
    ASSERT_TRUE(saved.wait(5000));
    EXPECT_EQ(saved.takeFirst().at(0).toString(),
              QStringLiteral("Saved to ") + folder.filePath(QStringLiteral("typed.csv")));
    EXPECT_EQ(contentOf(folder.filePath(QStringLiteral("typed.csv"))), QByteArray("rows"));
    // A file it did not prepare is not its to delete.
    EXPECT_TRUE(QFile::exists(source));
}

TEST(FileSharingTest, AFailedSaveSaysWhyAndLeavesThePlaceAsItWas) {
    const SaveFolder f;
    const QString& source = f.source;
    const QString& chosen = f.chosen;
    const QTemporaryDir& folder = f.folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("taken.csv")));
    struct Case {
        const char* name;
        QString from;
        QUrl to;
        QString message;
    };
    const QString missing = folder.filePath(QStringLiteral("nowhere/b.csv"));
    const QString taken = folder.filePath(QStringLiteral("taken.csv"));
    const Case cases[] = {
        {"a copy that cannot be made", folder.filePath(QStringLiteral("missing.csv")),
         QUrl::fromLocalFile(chosen), QStringLiteral("Couldn't save to ") + chosen + u'.'},
        {"a folder that is not there", source, QUrl::fromLocalFile(missing),
         QStringLiteral("Couldn't save to ") + missing
             + QStringLiteral(". That folder doesn't exist.")},
        {"a folder of the chosen name", source, QUrl::fromLocalFile(taken),
         QStringLiteral("Couldn't save to ") + taken + u'.'},
        {"no local file", source, QUrl(QStringLiteral("https://example.com/upload")),
         QStringLiteral("Couldn't save the file.")},
    };
    FileSharing sharing;
    QSignalSpy saved(&sharing, &FileSharing::saved);
    QSignalSpy failed(&sharing, &FileSharing::failed);
    for (const Case& c : cases) {
        sharing.saveTo(c.from, c.to, QStringLiteral("csv"));
        ASSERT_TRUE(!failed.isEmpty() || failed.wait(5000)) << c.name;
        EXPECT_EQ(failed.takeFirst().at(0).toString(), c.message) << c.name;
    }
    EXPECT_EQ(saved.count(), 0);
    EXPECT_EQ(contentOf(chosen), QByteArray("old"));
    EXPECT_FALSE(QFileInfo::exists(missing));
}

// What a file dialog answers, and the file it names. Qt 6.4's own dialog joins its folder, a '/'
// and the typed text into a bare path (no scheme) and parses that as an address, as here.
TEST(FileSharingTest, TheDialogsAnswerNamesTheFileAsTyped) {
    const QString docs = QStringLiteral("/home/ana/Documents");
    const auto typed = [&docs](const char* text) {
        return QUrl(docs + u'/' + QString::fromUtf8(text));
    };
    struct Case {
        const char* name;
        QUrl answer;
        QString path;
    };
    const Case cases[] = {
        {"a native dialog's address", QUrl::fromLocalFile(docs + QStringLiteral("/b #1.zip")),
         docs + QStringLiteral("/b #1.zip")},
        {"a typed name", typed("mine.zip"), docs + QStringLiteral("/mine.zip")},
        {"a typed name without the extension", typed("mine"), docs + QStringLiteral("/mine.zip")},
        {"another extension stays", typed("mine.bak"), docs + QStringLiteral("/mine.bak")},
        {"a '#' is the user's", typed("my backup #2"), docs + QStringLiteral("/my backup #2.zip")},
        {"so is a '?'", typed("why?.zip"), docs + QStringLiteral("/why?.zip")},
        {"and a '%'", typed("100% done.zip"), docs + QStringLiteral("/100% done.zip")},
        {"an absolute path typed", typed("/tmp/b.zip"), QStringLiteral("/tmp/b.zip")},
        {"a path into a subfolder", typed("old/../new/b.zip"), docs + QStringLiteral("/new/b.zip")},
        {"no local file", QUrl(QStringLiteral("https://example.com/b.zip")), QString()},
        {"no answer", QUrl(), QString()},
        {"a relative path", QUrl(QStringLiteral("b.zip")), QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileSharing::chosenPath(c.answer, QStringLiteral("zip")), c.path) << c.name;
    }
}

TEST(FileSharingTest, TheDialogsStartInTheDocumentsFolderWhereItExists) {
    QTemporaryDir home;
    const testing::ScopedEnv homeVariable("HOME", home.path().toStdString());
    const testing::ScopedEnv config("XDG_CONFIG_HOME", (home.path() + "/.config").toStdString());
    EXPECT_EQ(FileSharing::startFolder(), QUrl::fromLocalFile(home.path()));
    EXPECT_EQ(FileSharing::offeredFile(QStringLiteral("cartavo-backup-2025-03-05.zip")),
              QUrl::fromLocalFile(home.filePath(QStringLiteral("cartavo-backup-2025-03-05.zip"))));
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    EXPECT_EQ(FileSharing::startFolder(), QUrl::fromLocalFile(home.filePath("Documents")));
    EXPECT_EQ(FilePicking::startFolder(), QUrl::fromLocalFile(home.filePath("Documents")));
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
            sharing.saveTo(path, QUrl::fromLocalFile(place), QStringLiteral("csv"));
            ASSERT_TRUE(QTest::qWaitFor([&] { return done.count() + failed.count() > 0; }, 5000));
        };
    };
    const Case cases[] = {
        {"saved", bytes, saveTo(chosen)},
        {"a backup saved", archive, saveTo(chosen)},
        {"the copy failed", archive, saveTo(folder.filePath(QStringLiteral("missing/x.zip")))},
        {"no local place", bytes,
         [](FileSharing& sharing, const QString& path) {
             sharing.saveTo(path, QUrl(QStringLiteral("https://example.com/upload")),
                            QStringLiteral("csv"));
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
