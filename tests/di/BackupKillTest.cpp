// A backup killed at a random moment, by SIGTERM and by SIGKILL, twenty times each: after the
// next start the app's private temporary folder holds nothing, and the collection is as it was.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "BackupProbe.h"
#include "di/DataModule.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/db/FakeLegacyPlatforms.h"
#include "util/files/AppFolders.h"
#include "util/files/ByteArrayBytes.h"
#include "util/files/ByteArraySink.h"
#include "util/files/TemporaryFolderClaim.h"
#include "util/zip/StoredZipWriter.h"

// Fills a throwaway data folder through a restore, then repeatedly runs this same test program as
// a separate backup process and kills it partway. The child reports progress as single bytes on a
// pipe: 's' is awaited before the clock or the random delay starts, 'd' marks the end of a backup.
// One complete run is timed first, and that time bounds the delays of all later kills. After each
// kill the temporary folder is claimed, as a start would do, and the collection is read through a
// fresh data module and compared with the one read before any backup ran.
extern char** environ;

namespace cartavo::di {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Bytes = std::vector<uint8_t>;

constexpr int KILLS = 20;
constexpr int PHOTOS = 200;
// With 200 photos the collection carries 200 × 64 KiB, or 12.5 MiB, of photo data.
constexpr size_t PHOTO_SIZE = 64 * 1024;

// The same seed gives the same bytes. Each draw is cut to its low eight bits.
Bytes noise(int seed, size_t size) {
    std::mt19937 random(static_cast<unsigned>(seed));
    Bytes bytes(size);
    for (auto& b : bytes) b = static_cast<uint8_t>(random());
    return bytes;
}

// The collection as the data module reads it: its rows and every photo file.
struct Collection {
    std::vector<data::ScannedGameEntity> scans;
    std::vector<data::OwnedItemEntity> owned;
    std::map<std::string, Bytes> photos;
    // Rows compare in the order the queries return them; photos compare by file name and content,
    // so directory order does not matter.
    bool operator==(const Collection&) const = default;
};

struct Stores {
    Stores() {
        bindDataModule(module, DataSettings{});
        module.platforms.bind([] { return std::make_shared<testing::FakeLegacyPlatforms>(); });
    }
    // Opens every photo file in full, so a truncated or altered photo shows up as well as a
    // missing or extra one.
    Collection read() {
        Collection c{.scans = module.database.get().backupDao().scans(),
                     .owned = module.database.get().backupDao().ownedItems()};
        const fs::path folder = util::AppFolders::data() / "scans";
        for (const auto& entry : fs::directory_iterator(folder)) {
            c.photos[entry.path().filename().string()] = testing::TempFolder::read(entry.path());
        }
        return c;
    }
    DataModule module;
};

// Scans with a photo each and an owned copy of every tenth, put in place by a restore.
void seed() {
    std::string scans;
    std::string owned;
    util::ByteArraySink archive;
    util::StoredZip::Writer writer(archive);
    std::vector<std::pair<std::string, Bytes>> photos;
    for (int i = 1; i <= PHOTOS; ++i) {
        const std::string name = "scan-1741262400000-" + std::to_string(i) + ".jpg";
        if (i > 1) scans += ",";
        scans += R"({"id":)" + std::to_string(i) + R"(,"title":"Game )" + std::to_string(i)
                 + R"(","platform":"NES","photo":")" + name + R"(","scannedAt":1})";
        // Ids 10, 20, up to 200 get an owned copy; number 10 points back to scan 10 and to
        // scan-1741262400000-10.jpg.
        if (i % 10 == 0) {
            if (!owned.empty()) owned += ",";
            owned += R"({"id":)" + std::to_string(i) + R"(,"title":"Game","platform":"NES",)"
                     + R"("condition":"CIB","scannedGameId":)" + std::to_string(i) + R"(,"photo":")"
                     + name + R"(","addedAt":1})";
        }
        photos.emplace_back("photos/" + name, noise(i, PHOTO_SIZE));
    }
    const std::string document = R"({"format":1,"app":"Cartavo","createdAt":1,"scans":[)" + scans
                                 + R"(],"owned":[)" + owned + "]}";
    writer.add("backup.json", Bytes(document.begin(), document.end()));
    for (const auto& [name, bytes] : photos) writer.add(name, bytes);
    writer.finish();
    Stores stores;
    util::ByteArrayBytes source(archive.bytes());
    stores.module.backups.get().restore(source);
}

// The probe in a process of its own, its standard output on a pipe.
class BackupProcess {
public:
    BackupProcess() {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        // The child is this very executable, told by the flag to act as the probe. It inherits the
        // current environment, so the XDG folders must be set before it is spawned.
        std::string self = fs::read_symlink("/proc/self/exe").string();
        std::string flag(BACKUP_PROBE_FLAG);
        char* argv[] = {self.data(), flag.data(), nullptr};
        const int failed = ::posix_spawn(&pid_, self.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        // The parent has closed its own write end by now; while it stayed open, next() would block
        // after the probe's death instead of seeing the end of the pipe.
        pipe_ = fds[0];
        // posix_spawn returns its error number directly, with 0 for success.
        if (failed != 0) throw std::runtime_error("no probe");
    }
    ~BackupProcess() {
        ::close(pipe_);
        // Once end() has reaped the child, its pid may belong to another process, so no signal is
        // sent then. Otherwise, as when an assertion leaves the test early, the child is killed
        // and reaped here.
        if (!ended_) {
            ::kill(pid_, SIGKILL);
            (void)end();
        }
    }
    BackupProcess(const BackupProcess&) = delete;
    BackupProcess& operator=(const BackupProcess&) = delete;

    /// The probe's next byte, or none when it ended without one.
    std::optional<char> next() {
        char byte = 0;
        // End of pipe gives 0 and an error gives -1; both come back as no byte.
        if (::read(pipe_, &byte, 1) != 1) return std::nullopt;
        return byte;
    }
    // Only sends the signal; end() must follow to wait for the death and learn its cause.
    void kill(int signal) const { ::kill(pid_, signal); }
    /// The signal that ended the probe, or -1 when it ended otherwise.
    int end() {
        // Blocks until the child is gone. A normal exit, whatever its code, gives -1, as does a
        // failed wait.
        int status = 0;
        ended_ = ::waitpid(pid_, &status, 0) == pid_;
        return ended_ && WIFSIGNALED(status) ? WTERMSIG(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int pipe_ = -1;
    bool ended_ = false;
};

// Lists direct entries only, in no fixed order, and throws if the folder does not exist.
std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

TEST(BackupKillTest, AKilledBackupLeavesNoFileAfterTheNextStartAndTheCollectionWhole) {
    const testing::TempFolder home;
    const testing::ScopedEnv data{"XDG_DATA_HOME", (home.path() / "data").string()};
    const testing::ScopedEnv cache{"XDG_CACHE_HOME", (home.path() / "cache").string()};
    seed();
    // The temporary Stores is gone at the end of this statement, before any probe opens the same
    // data.
    const Collection before = Stores().read();
    // Guards against an empty baseline, which would make the later comparisons pass without
    // proving anything.
    ASSERT_EQ(before.photos.size(), size_t{PHOTOS});
    const fs::path temporary = util::AppFolders::temporary();

    // How long one backup takes: the kills fall within that and a little after.
    Clock::duration full{};
    {
        BackupProcess backup;
        ASSERT_EQ(backup.next(), 's');
        // Started after 's', so process start-up is not counted in the backup's length.
        const auto start = Clock::now();
        ASSERT_EQ(backup.next(), 'd') << "the backup failed";
        full = Clock::now() - start;
        ASSERT_EQ(filesIn(temporary).size(), 1u) << "a finished backup not handed over";
        // The probe must still be alive after 'd': the next check wants death by this signal, not
        // an exit of its own.
        backup.kill(SIGKILL);
        ASSERT_EQ(backup.end(), SIGKILL);
    }
    // Removes the one file of the timed run, so that the rounds below start from an empty folder.
    ASSERT_EQ(util::TemporaryFolderClaim::claim(temporary).cleared(), 1u);

    const unsigned seedValue = std::random_device()();
    // Shown with any failure, so the same delays can be drawn again, though the point they hit in
    // the backup still varies with the machine's speed.
    SCOPED_TRACE("seed " + std::to_string(seedValue));
    std::mt19937 random(seedValue);
    // A backup of 100 ms gives delays from 0 to 110 ms, so some kills may land after the archive
    // is complete.
    const auto limit = std::chrono::duration_cast<std::chrono::microseconds>(full * 11 / 10);
    std::uniform_int_distribution<int64_t> moment(0, limit.count());
    // Counts the rounds in which a file was still there after the kill. At zero, the clearing
    // below would never have had anything to clear.
    int leftBehind = 0;
    for (const int signal : {SIGTERM, SIGKILL}) {
        for (int kill = 0; kill < KILLS; ++kill) {
            SCOPED_TRACE("signal " + std::to_string(signal) + ", kill " + std::to_string(kill));
            {
                BackupProcess backup;
                ASSERT_EQ(backup.next(), 's');
                std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
                backup.kill(signal);
                // Waiting for the death here means the folder is looked at only when the probe can
                // no longer write to it.
                ASSERT_EQ(backup.end(), signal);
            }
            leftBehind += filesIn(temporary).empty() ? 0 : 1;

            // The next start.
            const util::TemporaryFolderClaim claim = util::TemporaryFolderClaim::claim(temporary);
            EXPECT_TRUE(claim.held());
            EXPECT_EQ(filesIn(temporary), std::vector<std::string>{});
            // A new Stores each round reads the data as it stands on disk after the kill, with
            // nothing kept from earlier rounds.
            EXPECT_TRUE(Stores().read() == before) << "the collection changed";
        }
    }
    // The kills fell while the archive was written, not only before or after.
    EXPECT_GT(leftBehind, 0);
    ::testing::Test::RecordProperty("leftBehind", leftBehind);
}

}  // namespace
}  // namespace cartavo::di
