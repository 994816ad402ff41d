#include "data/backup/BackupRepositoryImpl.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <vector>

#include "BackupDevice.h"
#include "data/backup/BackupJsonCodec.h"
#include "data/backup/BackupRowsJson.h"
#include "data/db/DatabaseErrors.h"
#include "data/files/DesktopExportFolder.h"
#include "domain/repository/InvalidBackupException.h"
#include "domain/usecase/CreateBackupUseCase.h"
#include "domain/usecase/RestoreBackupUseCase.h"
#include "support/FakeValueRefreshLog.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"
#include "util/concurrent/Cancelled.h"
#include "util/concurrent/CurrentTask.h"
#include "util/concurrent/Dispatchers.h"
#include "util/files/FileBytes.h"
#include "util/zip/ZipException.h"

namespace cartavo::data {
namespace {

using backuptest::BackupDevice;
using backuptest::Bytes;
using backuptest::bytesOf;
using backuptest::Files;
using backuptest::photo;
using backuptest::samplePhotos;
using backuptest::sampleRows;
using backuptest::zipOf;
using domain::BackupSummary;
using domain::InvalidBackupException;
using Reason = InvalidBackupException::Reason;
using util::StoredZip;

std::vector<std::string> entryNames(const Bytes& archive) {
    util::ByteArrayBytes source(archive);
    std::vector<std::string> names;
    for (const auto& entry : StoredZip::readEntries(source)) names.push_back(entry.name);
    return names;
}

std::string documentOf(const Bytes& archive) {
    util::ByteArrayBytes source(archive);
    const auto entries = StoredZip::readEntries(source);
    const Bytes data = StoredZip::readEntryData(source, entries.front());
    return {data.begin(), data.end()};
}

// The archive of this document and these photo entries ("photos/" + name), in this order.
Bytes archiveOf(const std::string& json,
                const std::vector<std::pair<std::string, Bytes>>& photos = {}) {
    std::vector<std::pair<std::string, Bytes>> entries{{"backup.json", bytesOf(json)}};
    for (const auto& [name, bytes] : photos) entries.emplace_back("photos/" + name, bytes);
    return zipOf(entries);
}

// A document of one scan naming each photo in turn.
std::string scansNaming(const std::vector<std::string>& photos) {
    std::string scans;
    for (size_t i = 0; i < photos.size(); ++i) {
        if (i > 0) scans += ",";
        scans += R"({"id":)" + std::to_string(i + 1) + R"(,"title":"T","platform":"NES",)"
                 + R"("photo":")" + photos[i] + R"(","scannedAt":1})";
    }
    return R"({"format":1,"app":"Cartavo","createdAt":5000,"scans":[)" + scans + "]}";
}

// The photo folder with hooks: before each write (its index from 0 and the name), and
// removals that may be refused.
class HookedImages final : public ImageFileStore {
public:
    explicit HookedImages(ImageFileStore& inner) : inner_(inner) {}

    std::optional<std::string> write(std::string_view name, const Bytes& bytes) override {
        if (beforeWrite && !beforeWrite(writes_++, std::string(name))) return std::nullopt;
        return inner_.write(name, bytes);
    }
    std::optional<std::string> writeDeferred(std::string_view name, const Bytes& bytes) override {
        if (beforeWrite && !beforeWrite(writes_++, std::string(name))) return std::nullopt;
        return inner_.writeDeferred(name, bytes);
    }
    bool flush() override { return !refuseFlush && inner_.flush(); }
    std::optional<Bytes> read(std::string_view name) override { return inner_.read(name); }
    std::optional<Bytes> readAnyName(std::string_view name) override {
        return inner_.readAnyName(name);
    }
    bool remove(std::string_view name) override {
        if (refuseRemoval == name) return false;
        return inner_.remove(name);
    }
    std::optional<std::string> uriFor(std::string_view name) const override {
        return inner_.uriFor(name);
    }

    /// False refuses the write.
    std::function<bool(int index, const std::string& name)> beforeWrite;
    std::string refuseRemoval;
    bool refuseFlush = false;

private:
    ImageFileStore& inner_;
    int writes_ = 0;
};

// An archive source whose bytes at `offset` come back altered from its `nth` read there on, as
// a file changed after it was checked would.
class ChangingBytes final : public util::RandomAccessBytes {
public:
    ChangingBytes(const Bytes& bytes, uint64_t offset, int nth)
        : inner_(bytes), offset_(offset), nth_(nth) {}

    uint64_t size() override { return inner_.size(); }
    size_t read(uint64_t position, std::span<uint8_t> into) override {
        const size_t got = inner_.read(position, into);
        if (position == offset_ && ++reads_ >= nth_ && got > 0) into[0] ^= 0xFF;
        return got;
    }

private:
    util::ByteArrayBytes inner_;
    uint64_t offset_;
    int nth_;
    int reads_ = 0;
};

template <class Work>
void expectRejected(Work work, Reason reason, const std::string& message, const char* name) {
    try {
        work();
        ADD_FAILURE() << name << ": accepted";
    } catch (const InvalidBackupException& e) {
        EXPECT_EQ(e.reason(), reason) << name;
        if (message.ends_with(": ")) {
            EXPECT_TRUE(std::string(e.what()).starts_with(message)) << name << ": " << e.what();
            EXPECT_GT(std::string(e.what()).size(), message.size()) << name;
        } else {
            EXPECT_EQ(e.what(), message) << name;
        }
    }
}

class BackupRepositoryImplTest : public ::testing::Test {
protected:
    BackupRepositoryImplTest() { device.store(sampleRows(), samplePhotos()); }

    BackupDevice device;
};

TEST_F(BackupRepositoryImplTest, TheUseCasesCarryEveryRowAndPhotoToAnotherDevice) {
    testing::TempFolder exports;
    DesktopExportFolder folder([&] { return exports.path(); });
    const domain::ExportFile file =
        domain::CreateBackupUseCase(device.backups, folder, device.clock, util::Dispatchers::io(),
                                    util::FixedTimeZoneProvider(util::TimeZone::utc()))
            .invoke();
    EXPECT_EQ(file.name, "cartavo-backup-2025-03-06.zip");
    // The archive as other tools see it: unzip and Python's zipfile check every entry's CRC.
    const std::string path = testing::shellQuoted(file.file->path());
    const auto unzip = testing::runCommand("unzip -tq " + path);
    EXPECT_EQ(unzip.exitCode, 0) << unzip.output;
    const auto python = testing::runCommand(
        "python3 -c 'import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
        "print(z.testzip() or len(z.infolist()))' "
        + path);
    EXPECT_EQ(python.exitCode, 0) << python.output;
    EXPECT_EQ(python.output, "4\n") << "the document and three photos";

    BackupDevice other;
    other.store(
        {.scans = {{.id = 40, .title = "Old", .platform = "NES", .imageUri = "only-old.jpg"}}},
        {{"only-old.jpg", photo(40)}, {"stray.jpg", photo(41)}});
    testing::FakeValueRefreshLog refreshLog;
    const domain::RestoreBackupUseCase restore(other.backups, refreshLog, util::Dispatchers::io());
    domain::LocalFile& local = *file.file;
    const BackupSummary expected{
        .scans = 3, .ownedGames = 2, .photos = 3, .createdAt = device.clock.now()};
    EXPECT_EQ(restore.preview(local).first, expected);
    EXPECT_EQ(restore.invoke(local), expected);

    EXPECT_EQ(other.rows(), sampleRows());
    // The photo only the old rows used is gone; a file no row ever named stays.
    EXPECT_EQ(other.files(), (Files{{"scans/scan-1-0.jpg", photo(1)},
                                    {"scans/scan-2-0.jpg", photo(2)},
                                    {"scans/stray.jpg", photo(41)},
                                    {"scans/typed-6.jpg", photo(6)}}));
    EXPECT_EQ(other.backups.current(), (BackupSummary{.scans = 3, .ownedGames = 2, .photos = 3}));
    EXPECT_EQ(refreshLog.clearCount(), 1u);
}

TEST_F(BackupRepositoryImplTest, TheArchiveIsTheDocumentThenEachPhotoOnceByName) {
    BackupRows rows = sampleRows();
    rows.scans[1].imageUri = "../secret.txt";  // no photo name: nothing outside the folder is read
    rows.owned[1].photoFileName = "gone.jpg";  // its file is missing
    device.tables.replace(rows);
    device.temporary->write("secret.txt", bytesOf("not for the archive"));
    const Bytes archive = device.backup();

    EXPECT_EQ(entryNames(archive), (std::vector<std::string>{"backup.json", "photos/scan-1-0.jpg",
                                                             "photos/scan-2-0.jpg"}));
    EXPECT_EQ(documentOf(archive),
              BackupJsonCodec::encode(BackupRowsJson::toDocument(rows, 1741262400000)));
    EXPECT_EQ(device.backups.current(), (BackupSummary{.scans = 3, .ownedGames = 2, .photos = 4}));

    // Back on an empty device the rows without an archived photo have none.
    BackupDevice other;
    EXPECT_EQ(other.restore(archive).photos, 2);
    rows.scans[1].imageUri.reset();
    rows.owned[1].photoFileName.reset();
    EXPECT_EQ(other.rows(), rows);
}

TEST(BackupRepositoryEmptyTest, AnEmptyCollectionIsTheDocumentAlone) {
    BackupDevice device;
    const Bytes archive = device.backup();
    EXPECT_EQ(entryNames(archive), std::vector<std::string>{"backup.json"});
    EXPECT_EQ(documentOf(archive), R"({"format":1,"app":"Cartavo","createdAt":1741262400000,)"
                                   R"("scans":[],"owned":[],"valueHistory":[]})");
    EXPECT_EQ(device.backups.current(), BackupSummary{});
    EXPECT_EQ(device.inspect(archive),
              (BackupSummary{.createdAt = util::Instant::fromEpochMilliseconds(1741262400000)}));
}

TEST_F(BackupRepositoryImplTest, ArchivesAreCheckedInOrderAndARejectedOneChangesNothing) {
    const std::string full =
        R"({"format":1,"app":"Cartavo","createdAt":1,"scans":[{"id":1,"title":"T",)"
        R"("platform":"NES","scannedAt":1}],"owned":[{"id":2,"title":"T","platform":"NES",)"
        R"("condition":"CIB","addedAt":1}],"valueHistory":[{"ownedId":2,"day":1,)"
        R"("valueCents":1,"valuedAt":1}]})";
    const auto replaced = [&](std::string from, const std::string& to) {
        std::string text = full;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    Bytes damaged = zipOf({{"backup.json", bytesOf(full)}, {"notes.txt", bytesOf("hello")}});
    damaged[damaged.size() - 22 - 2 * 46 - 11 - 9 - 1] ^= 1;  // the last byte of notes.txt

    struct Case {
        const char* name;
        Bytes archive;
        Reason reason;
        std::string message;
    };
    const Case cases[] = {
        {"no ZIP", bytesOf("PK but no more"), Reason::NOT_A_BACKUP,
         "not a backup ZIP: not a ZIP archive"},
        {"an unused entry fails its CRC", damaged, Reason::NOT_A_BACKUP,
         "not a backup ZIP: damaged ZIP entry: notes.txt"},
        {"no document", zipOf({{"photos/a.jpg", photo(1)}}), Reason::NOT_A_BACKUP,
         "no backup.json"},
        {"the document's name in other letters", zipOf({{"Backup.json", bytesOf(full)}}),
         Reason::NOT_A_BACKUP, "no backup.json"},
        {"no JSON", archiveOf("{\"format\":1,"), Reason::NOT_A_BACKUP, "unreadable backup.json: "},
        {"no app", archiveOf(R"({"format":1,"createdAt":1})"), Reason::NOT_A_BACKUP,
         "unreadable backup.json: "},
        {"no format", archiveOf(R"({"app":"Cartavo","createdAt":1})"), Reason::NOT_A_BACKUP,
         "unreadable backup.json: "},
        {"format as text", archiveOf(R"({"format":"1","app":"Cartavo","createdAt":1})"),
         Reason::NOT_A_BACKUP, "unreadable backup.json: "},
        {"the app in other letters", archiveOf(replaced("Cartavo", "cartavo")),
         Reason::NOT_A_BACKUP, "made by cartavo"},
        {"the app before the format", archiveOf(R"({"format":9,"app":"Other"})"),
         Reason::NOT_A_BACKUP, "made by Other"},
        {"a newer format, before the rest is read",
         archiveOf(R"({"format":2,"app":"Cartavo","scans":"not rows"})"), Reason::TOO_NEW,
         "format 2, this app reads 1"},
        {"no creation time", archiveOf(replaced(R"("createdAt":1,)", "")), Reason::NOT_A_BACKUP,
         "unreadable backup.json: "},
        // JSON's own syntax, which the lenient reader of wire records forgives.
        {"a key without quotes",
         archiveOf(replaced(R"("platform":"NES","condition")", R"(platform:"NES","condition")")),
         Reason::NOT_A_BACKUP,
         "unreadable backup.json: Unexpected JSON token at offset 133: "
         "unquoted key"},
        {"a raw line break in a text", archiveOf(replaced(R"("title":"T",)", "\"title\":\"T\n\",")),
         Reason::NOT_A_BACKUP,
         "unreadable backup.json: Unexpected JSON token at offset 69: "
         "raw control character in a text"},
        {"a raw NUL in a text", archiveOf(replaced(R"("NES")", std::string("\"N\0ES\"", 6))),
         Reason::NOT_A_BACKUP, "unreadable backup.json: "},
        {"a condition no item can have", archiveOf(replaced(R"("CIB")", R"("MINT")")),
         Reason::NOT_A_BACKUP, "unreadable backup.json: "},
        {"a currency of null",
         archiveOf(replaced(R"("valuedAt":1})", R"("valuedAt":1,"currency":null})")),
         Reason::NOT_A_BACKUP, "unreadable backup.json: "},
        {"a scan id twice",
         archiveOf(
             replaced(R"("scannedAt":1}])",
                      R"("scannedAt":1},{"id":1,"title":"U","platform":"NES","scannedAt":2}])")),
         Reason::NOT_A_BACKUP, "duplicate rows"},
        {"an item id twice",
         archiveOf(replaced(
             R"("addedAt":1}])",
             R"("addedAt":1},{"id":2,"title":"U","platform":"NES","condition":"NEW","addedAt":2}])")),
         Reason::NOT_A_BACKUP, "duplicate rows"},
        {"an item's day twice",
         archiveOf(replaced(R"("valuedAt":1}])",
                            R"("valuedAt":1},{"ownedId":2,"day":1,"valueCents":5,"valuedAt":2}])")),
         Reason::NOT_A_BACKUP, "duplicate rows"},
    };
    const BackupRows rows = device.rows();
    const Files files = device.files();
    for (const Case& c : cases) {
        expectRejected([&] { (void)device.inspect(c.archive); }, c.reason, c.message, c.name);
        expectRejected([&] { device.restore(c.archive); }, c.reason, c.message, c.name);
        EXPECT_EQ(device.rows(), rows) << c.name;
        EXPECT_EQ(device.files(), files) << c.name;
    }
}

// A large collection's archive carries ZIP64 records; with the thresholds at 0 a small one has
// them all, and restores as the classic archive of the same collection does.
TEST_F(BackupRepositoryImplTest, AnArchiveInZip64FormRestoresTheSameCollection) {
    const Bytes classic = device.backup();
    util::ByteArrayBytes source(classic);
    util::ByteArraySink sink;
    util::StoredZip::Writer writer(sink, {.value = 0, .count = 0});
    for (const auto& entry : StoredZip::readEntries(source)) {
        writer.add(entry.name, StoredZip::readEntryData(source, entry));
    }
    writer.finish();
    const Bytes zip64 = sink.toByteArray();
    ASSERT_NE(zip64, classic);

    BackupDevice fromClassic;
    BackupDevice fromZip64;
    EXPECT_EQ(fromZip64.restore(zip64), fromClassic.restore(classic));
    EXPECT_EQ(fromZip64.rows(), fromClassic.rows());
    EXPECT_EQ(fromZip64.files(), fromClassic.files());
    EXPECT_EQ(fromZip64.rows(), device.rows());
}

TEST_F(BackupRepositoryImplTest, ArchivesWithinTheRulesAreRead) {
    struct Case {
        const char* name;
        Bytes archive;
        BackupSummary expected;
    };
    const auto at = [](int64_t ms) {
        return util::Instant::fromEpochMilliseconds(ms);
    };
    const Case cases[] = {
        {"format 0",
         archiveOf(R"({"format":0,"app":"Cartavo","createdAt":-1})"),
         {.createdAt = at(-1)}},
        {"a negative format",
         archiveOf(R"({"format":-3,"app":"Cartavo","createdAt":7})"),
         {.createdAt = at(7)}},
        {"keys this format does not know",
         archiveOf(R"({"format":1,"app":"Cartavo","createdAt":7,"extra":{"a":[1]},)"
                   R"("owned":[{"id":1,"title":"T","platform":"NES","condition":"NEW",)"
                   R"("addedAt":1,"colour":"red"}]})"),
         {.ownedGames = 1, .createdAt = at(7)}},
        {"one day for two items",
         archiveOf(R"({"format":1,"app":"Cartavo","createdAt":7,"owned":[)"
                   R"({"id":1,"title":"T","platform":"NES","condition":"NEW","addedAt":1},)"
                   R"({"id":2,"title":"T","platform":"NES","condition":"NEW","addedAt":1}],)"
                   R"("valueHistory":[{"ownedId":1,"day":3,"valueCents":1,"valuedAt":1},)"
                   R"({"ownedId":2,"day":3,"valueCents":1,"valuedAt":1}]})"),
         {.ownedGames = 2, .createdAt = at(7)}},
        {"the document twice, the later counts",
         zipOf({{"backup.json", bytesOf(R"({"format":1,"app":"Other","createdAt":1})")},
                {"backup.json", bytesOf(R"({"format":1,"app":"Cartavo","createdAt":8})")}}),
         {.createdAt = at(8)}},
    };
    for (const Case& c : cases) EXPECT_EQ(device.inspect(c.archive), c.expected) << c.name;
}

// Older data may name photos outside the pattern: the backup keeps every plain file the rows
// name in the photo folder, and nothing a name or a link would reach outside it.
TEST(BackupRepositoryPhotoTest, EveryPlainFileTheRowsNameInThePhotoFolderIsBackedUp) {
    BackupDevice device;
    const std::filesystem::path scans = device.dataFolder / "scans";
    const std::vector<std::string> named{"a.jpg",          "Zelda box (PAL).jpg",
                                         "Pokémon.jpg",    ".hidden.jpg",
                                         "../outside.jpg", "link.jpg",
                                         "folder",         "gone.jpg",
                                         "pipe",           "dup.jpg"};
    device.temporary->write("scans/a.jpg", photo(1));
    device.temporary->write("scans/Zelda box (PAL).jpg", photo(2));
    device.temporary->write("scans/Pokémon.jpg", photo(3));
    device.temporary->write("scans/.hidden.jpg", photo(4));
    device.temporary->write("outside.jpg", photo(5));
    std::filesystem::create_symlink(device.dataFolder / "outside.jpg", scans / "link.jpg");
    std::filesystem::create_directory(scans / "folder");
    ASSERT_EQ(::mkfifo((scans / "pipe").c_str(), 0600), 0);
    device.temporary->write("scans/dup.jpg", photo(6));
    BackupRows rows;
    for (size_t i = 0; i < named.size(); ++i) {
        rows.scans.push_back({.id = static_cast<int64_t>(i + 1),
                              .title = "T",
                              .platform = "NES",
                              .imageUri = named[i],
                              .scannedAt = 1});
    }
    rows.owned.push_back({.id = 1,
                          .title = "T",
                          .platform = "NES",
                          .condition = "CIB",
                          .photoFileName = "dup.jpg",
                          .addedAt = 1});
    device.tables.replace(rows);

    const Bytes archive = device.backup();
    EXPECT_EQ(
        entryNames(archive),
        (std::vector<std::string>{"backup.json", "photos/.hidden.jpg", "photos/Pokémon.jpg",
                                  "photos/Zelda box (PAL).jpg", "photos/a.jpg", "photos/dup.jpg"}));
    util::ByteArrayBytes source(archive);
    for (const auto& entry : StoredZip::readEntries(source)) {
        if (entry.name == "photos/Zelda box (PAL).jpg") {
            EXPECT_EQ(StoredZip::readEntryData(source, entry), photo(2));
        }
    }
}

// A photo comes back when a row uses it and its entry is one file name; one the photo folder
// cannot hold comes back under a name it can, and nothing is written outside the folder.
TEST(BackupRepositoryPhotoTest, EveryPhotoTheRowsUseComesBackUnderANameTheFolderCanHold) {
    const std::string long129(129, 'a');
    const std::vector<std::string> named{
        "a.jpg",
        "missing.jpg",
        ".hidden",
        long129,
        "x.jpg",
        "a/b.jpg",
        "",
        "../evil.jpg",
        "dup.jpg",
        "Zelda box (PAL).jpg",
        "Pokémon.jpg",
        "_.hidden"};  // the last: a valid name that another photo's new name must not take
    std::vector<std::pair<std::string, Bytes>> entries{{"backup.json", bytesOf(scansNaming(named))},
                                                       {"photos/a.jpg", photo(1)},
                                                       {"photos/.hidden", photo(2)},
                                                       {"photos/" + long129, photo(3)},
                                                       {"Photos/x.jpg", photo(4)},
                                                       {"photos/a/b.jpg", photo(5)},
                                                       {"photos/", photo(6)},
                                                       {"photos/../evil.jpg", photo(7)},
                                                       {"photos/unused.jpg", photo(8)},
                                                       {"photos/dup.jpg", photo(9)},
                                                       {"photos/dup.jpg", photo(10)},
                                                       {"photos/Zelda box (PAL).jpg", photo(11)},
                                                       {"photos/Pokémon.jpg", photo(12)},
                                                       {"photos/_.hidden", photo(13)}};
    const Bytes archive = zipOf(entries);
    BackupDevice device;

    EXPECT_EQ(device.inspect(archive).photos, 7);
    EXPECT_EQ(device.restore(archive).photos, 7);

    const std::string long128(128, 'a');
    std::vector<std::optional<std::string>> photos;
    for (const auto& scan : device.rows().scans) photos.push_back(scan.imageUri);
    EXPECT_EQ(photos, (std::vector<std::optional<std::string>>{"a.jpg",
                                                               {},
                                                               "r1-_.hidden",
                                                               long128,
                                                               {},
                                                               {},
                                                               {},
                                                               {},
                                                               "dup.jpg",
                                                               "Zelda_box__PAL_.jpg",
                                                               "Pok__mon.jpg",
                                                               "_.hidden"}));
    // Nothing outside the photo folder, and nothing under a name the folder cannot hold.
    EXPECT_EQ(device.files(), (Files{{"scans/Pok__mon.jpg", photo(12)},
                                     {"scans/Zelda_box__PAL_.jpg", photo(11)},
                                     {"scans/_.hidden", photo(13)},
                                     {"scans/a.jpg", photo(1)},
                                     {"scans/" + long128, photo(3)},
                                     {"scans/dup.jpg", photo(10)},
                                     {"scans/r1-_.hidden", photo(2)}}));
}

TEST_F(BackupRepositoryImplTest, APhotoOfANameTakenIsKeptWhenEqualAndMovedAsideWhenNot) {
    // A later backup of this device: one photo unchanged, one changed under its name, one new
    // whose name a file no row uses has.
    const Bytes archive = archiveOf(
        scansNaming({"scan-1-0.jpg", "scan-2-0.jpg", "new.jpg"}),
        {{"scan-1-0.jpg", photo(1)}, {"scan-2-0.jpg", photo(22)}, {"new.jpg", photo(23)}});
    device.images.write("stray.jpg", photo(30));
    device.images.write("r1-scan-2-0.jpg", photo(31));  // leftovers no row names
    device.images.write("new.jpg", photo(32));

    EXPECT_EQ(device.restore(archive).photos, 3);

    std::vector<std::optional<std::string>> photos;
    for (const auto& scan : device.rows().scans) photos.push_back(scan.imageUri);
    EXPECT_EQ(photos, (std::vector<std::optional<std::string>>{"scan-1-0.jpg", "r2-scan-2-0.jpg",
                                                               "r1-new.jpg"}));
    EXPECT_EQ(device.files(), (Files{{"scans/new.jpg", photo(32)},
                                     {"scans/r1-new.jpg", photo(23)},
                                     {"scans/r1-scan-2-0.jpg", photo(31)},
                                     {"scans/r2-scan-2-0.jpg", photo(22)},
                                     {"scans/scan-1-0.jpg", photo(1)},
                                     {"scans/stray.jpg", photo(30)}}));

    // The longest photo name keeps its end.
    const std::string longest = std::string(120, 'b') + "-123.jpg";
    BackupDevice other;
    other.store({.scans = {{.id = 1, .title = "T", .platform = "NES", .imageUri = longest}}},
                {{longest, photo(1)}});
    other.restore(archiveOf(scansNaming({longest}), {{longest, photo(2)}}));
    const std::string moved = other.rows().scans.at(0).imageUri.value();
    EXPECT_EQ(moved, "r1-" + longest.substr(3));
    EXPECT_EQ(other.photoBytes(moved), photo(2));
}

TEST_F(BackupRepositoryImplTest, ARestoreThatFailsBeforeTheCommitLeavesTablesAndPhotosAsTheyWere) {
    const Bytes archive = archiveOf(scansNaming({"scan-1-0.jpg", "scan-2-0.jpg", "a.jpg", "b.jpg"}),
                                    {{"scan-1-0.jpg", photo(1)},
                                     {"scan-2-0.jpg", photo(22)},
                                     {"a.jpg", photo(23)},
                                     {"b.jpg", photo(24)}});
    device.images.write("stray.jpg", photo(30));
    device.images.write("a.jpg", photo(31));  // a leftover under an incoming name
    const BackupRows rows = device.rows();
    const Files files = device.files();
    // Where the data of "photos/b.jpg" begins: the last of four entries.
    int64_t lastPhoto = 0;
    {
        util::ByteArrayBytes source(archive);
        lastPhoto = StoredZip::readEntries(source).back().dataOffset;
    }

    struct Case {
        const char* name;
        std::function<bool(int, const std::string&)> beforeWrite;
        bool tablesFail = false;
        bool changedFile = false;
        bool flushFails = false;
        std::string error;
    };
    std::stop_source stop;
    const Case cases[] = {
        {.name = "the folder refuses a photo",
         .beforeWrite = [](int i, const std::string&) { return i < 2; },
         .error = "couldn't save photo b.jpg"},
        {.name = "cancelled while photos are written",
         .beforeWrite =
             [&](int i, const std::string&) {
                 if (i == 1) stop.request_stop();
                 return true;
             },
         .error = "cancelled"},
        {.name = "the tables refuse the rows", .tablesFail = true, .error = "disk full"},
        {.name = "a photo changed after the check",
         .changedFile = true,
         .error = "damaged ZIP entry: photos/b.jpg"},
        {.name = "the photos do not reach the disk",
         .flushFails = true,
         .error = "couldn't save the restored photos"},
    };
    for (const Case& c : cases) {
        stop = std::stop_source();
        HookedImages images(device.images);
        images.beforeWrite = c.beforeWrite;
        images.refuseFlush = c.flushFails;
        BackupRepositoryImpl backups(device.tables, images, device.clock);
        if (c.tablesFail) {
            device.database.database().read([](db::Connection& con) {
                con.execute(
                    "CREATE TRIGGER refuse BEFORE INSERT ON scanned_games "
                    "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
            });
        }
        try {
            const util::StopTokenScope task(stop.get_token());
            if (c.changedFile) {
                ChangingBytes source(archive, static_cast<uint64_t>(lastPhoto), 2);
                backups.restore(source);
            } else {
                util::ByteArrayBytes source(archive);
                backups.restore(source);
            }
            ADD_FAILURE() << c.name << ": restored";
        } catch (const util::Cancelled&) {
            EXPECT_EQ(c.error, "cancelled") << c.name;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos)
                << c.name << ": " << e.what();
            if (c.changedFile) {
                EXPECT_NE(dynamic_cast<const util::ZipException*>(&e), nullptr) << c.name;
            }
        }
        if (c.tablesFail) {
            device.database.database().read(
                [](db::Connection& con) { con.execute("DROP TRIGGER refuse"); });
        }
        EXPECT_EQ(device.rows(), rows) << c.name;
        EXPECT_EQ(device.files(), files) << c.name;
    }
}

TEST_F(BackupRepositoryImplTest, AfterTheCommitTheRestoreNeitherFailsNorHearsCancellation) {
    // Replacing the rows and then learning that the caller went away.
    class CancelAfterReplace final : public BackupTables {
    public:
        CancelAfterReplace(BackupTables& inner, std::stop_source& stop)
            : inner_(inner), stop_(stop) {}
        BackupRows read() override { return inner_.read(); }
        void replace(const BackupRows& rows) override {
            inner_.replace(rows);
            stop_.request_stop();
        }

    private:
        BackupTables& inner_;
        std::stop_source& stop_;
    };
    std::stop_source stop;
    CancelAfterReplace tables(device.tables, stop);
    HookedImages images(device.images);
    images.refuseRemoval = "scan-2-0.jpg";
    BackupRepositoryImpl backups(tables, images, device.clock);
    const Bytes archive = archiveOf(scansNaming({"new.jpg"}), {{"new.jpg", photo(9)}});

    {
        const util::StopTokenScope task(stop.get_token());
        util::ByteArrayBytes source(archive);
        EXPECT_EQ(backups.restore(source).scans, 1);
    }

    EXPECT_EQ(device.rows().scans.size(), 1u);
    // Both old photos are no longer named; the one that could not go stays.
    EXPECT_EQ(device.files(),
              (Files{{"scans/new.jpg", photo(9)}, {"scans/scan-2-0.jpg", photo(2)}}));
}

// How much the peak memory grows while `work` runs, in a child process of its own so that the
// peak is this call's alone; -1 when the work failed.
template <class Work>
int64_t peakGrowthOf(Work work) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        rusage before{};
        ::getrusage(RUSAGE_SELF, &before);
        int64_t grown = -1;
        try {
            work();
            rusage after{};
            ::getrusage(RUSAGE_SELF, &after);
            grown = int64_t{after.ru_maxrss - before.ru_maxrss} * 1024;
        } catch (const std::exception&) {  // reported as -1
        }
        const bool sent = ::write(fds[1], &grown, sizeof grown) == sizeof grown;
        ::_exit(sent ? 0 : 1);
    }
    ::close(fds[1]);
    int64_t grown = -1;
    if (pid < 0 || ::read(fds[0], &grown, sizeof grown) != sizeof grown) grown = -1;
    ::close(fds[0]);
    if (pid > 0) ::waitpid(pid, nullptr, 0);
    return grown;
}

// A document that is nearly all text and no rows: white space after its value. Its text is in
// memory once while the archive is read, not once as bytes and again as text.
TEST(BackupRepositoryMemoryTest, TheDocumentIsHeldOnceWhileItIsRead) {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "ThreadSanitizer's shadow memory counts in the peak";
#endif
    constexpr size_t SIZE = 64 << 20;
    testing::TempFolder folder;
    std::string path;
    {
        std::string document = R"({"format":1,"app":"Cartavo","createdAt":5})";
        document.resize(SIZE, ' ');
        path = folder.write("backup.zip", zipOf({{"backup.json", bytesOf(document)}}));
    }
    const int64_t grown = peakGrowthOf([&] {
        const auto source = util::FileBytes::open(path);
        if (BackupRepositoryImpl::parse(*source).createdAt.toEpochMilliseconds() != 5) {
            throw std::runtime_error("misread");
        }
    });
    EXPECT_GT(grown, int64_t{SIZE} / 2) << "the document was not read";
    EXPECT_LT(grown, int64_t{SIZE} * 3 / 2) << "the peak grew by " << grown << " bytes";
}

}  // namespace
}  // namespace cartavo::data
