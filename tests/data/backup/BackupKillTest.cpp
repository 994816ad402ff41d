// A restore killed at a random moment, twenty times: each time the data folder afterwards holds
// the old collection or the new one, each whole with its photos, never a mix.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>

#include "BackupDevice.h"
#include "support/TempFolder.h"

namespace cartavo::data {
namespace {

using backuptest::BackupDevice;
using backuptest::Bytes;
using backuptest::photo;
using Clock = std::chrono::steady_clock;

constexpr int KILLS = 20;
constexpr int OLD_PHOTOS = 30;
constexpr int NEW_PHOTOS = 60;
constexpr size_t PHOTO_SIZE = 16 * 1024;

std::string oldName(int i) {
    return "old-" + std::to_string(i) + ".jpg";
}

// The collection: one scan per photo, an owned item with history for every third.
BackupRows collection(int photos, const std::function<std::string(int)>& nameOf, int firstId) {
    BackupRows rows;
    for (int i = 0; i < photos; ++i) {
        const int64_t id = firstId + i;
        rows.scans.push_back({.id = id,
                              .title = "Game " + std::to_string(id),
                              .platform = "NES",
                              .imageUri = nameOf(i),
                              .scannedAt = id * 1000});
        if (i % 3 != 0) continue;
        rows.owned.push_back({.id = id,
                              .title = "Game " + std::to_string(id),
                              .platform = "NES",
                              .condition = "CIB",
                              .scannedGameId = id,
                              .photoFileName = nameOf(i),
                              .addedAt = id * 1000});
        rows.valueHistory.push_back({id, 20000, id * 10, id * 1000, "USD"});
    }
    return rows;
}

// What was stored before, and what the archive brings: a third of its photos carry old names
// with other bytes, a sixth old names with the same bytes, the rest names of their own.
struct Scenario {
    Scenario() {
        for (int i = 0; i < OLD_PHOTOS; ++i) oldPhotos[oldName(i)] = photo(i, PHOTO_SIZE);
        oldRows = collection(OLD_PHOTOS, oldName, 1);
        const auto newName = [](int i) {
            return i < OLD_PHOTOS ? oldName(i) : "new-" + std::to_string(i) + ".jpg";
        };
        for (int i = 0; i < NEW_PHOTOS; ++i) {
            const bool sameBytes = i >= 20 && i < OLD_PHOTOS;
            newPhotos[newName(i)] = photo(sameBytes ? i : 1000 + i, PHOTO_SIZE);
        }
        newRows = collection(NEW_PHOTOS, newName, 500);
        BackupDevice source;
        source.store(newRows, newPhotos);
        archive = source.backup();
        BackupDevice(original.path()).store(oldRows, oldPhotos);
    }

    // A data folder holding the old collection: a copy of one made once, which spares the
    // database's creation each time.
    void prepare(const std::filesystem::path& folder) const {
        std::filesystem::copy(original.path(), folder,
                              std::filesystem::copy_options::recursive
                                  | std::filesystem::copy_options::overwrite_existing);
    }

    testing::TempFolder original;
    BackupRows oldRows;
    std::map<std::string, Bytes> oldPhotos;
    BackupRows newRows;
    std::map<std::string, Bytes> newPhotos;
    Bytes archive;
};

// The rows hold `expected`, with every photo that `bytes` gives for its name in the folder
// under the name the row carries (a restore may have moved it to a free name).
::testing::AssertionResult isWhole(const BackupDevice& device, const BackupRows& rows,
                                   const BackupRows& expected,
                                   const std::map<std::string, Bytes>& bytes) {
    const auto samePhoto = [&](const std::optional<std::string>& stored,
                               const std::optional<std::string>& wanted) {
        if (!stored || !wanted) return stored == wanted;
        return device.photoBytes(*stored) == bytes.at(*wanted);
    };
    if (rows.scans.size() != expected.scans.size() || rows.owned.size() != expected.owned.size()
        || rows.valueHistory != expected.valueHistory) {
        return ::testing::AssertionFailure() << "other rows";
    }
    for (size_t i = 0; i < rows.scans.size(); ++i) {
        ScannedGameEntity scan = rows.scans[i];
        if (!samePhoto(scan.imageUri, expected.scans[i].imageUri)) {
            return ::testing::AssertionFailure() << "scan " << scan.id << ": other photo";
        }
        scan.imageUri = expected.scans[i].imageUri;
        if (scan != expected.scans[i]) return ::testing::AssertionFailure() << "scan " << scan.id;
    }
    for (size_t i = 0; i < rows.owned.size(); ++i) {
        OwnedItemEntity item = rows.owned[i];
        if (!samePhoto(item.photoFileName, expected.owned[i].photoFileName)) {
            return ::testing::AssertionFailure() << "item " << item.id << ": other photo";
        }
        item.photoFileName = expected.owned[i].photoFileName;
        if (item != expected.owned[i]) return ::testing::AssertionFailure() << "item " << item.id;
    }
    return ::testing::AssertionSuccess();
}

// A restore of the archive in a child process of its own. The child writes one byte to its
// pipe when the restore starts and one when it has returned, then ends with 0; it ends with 1
// when the restore failed.
class RestoreProcess {
public:
    RestoreProcess(const std::filesystem::path& folder, const Bytes& archive) {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("no pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            int status = 1;
            try {
                BackupDevice device(folder);
                (void)device.rows();  // the database open before the clock starts
                signal(fds[1]);
                device.restore(archive);
                signal(fds[1]);
                status = 0;
            } catch (const std::exception&) {  // reported to the parent by the exit status
            }
            ::_exit(status);
        }
        ::close(fds[1]);
        if (pid_ < 0) throw std::runtime_error("no child");
        pipe_ = fds[0];
    }
    ~RestoreProcess() {
        ::close(pipe_);
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            (void)end();
        }
    }
    RestoreProcess(const RestoreProcess&) = delete;
    RestoreProcess& operator=(const RestoreProcess&) = delete;

    /// Waits for the child's next byte; false when it ended without one.
    bool awaitSignal() {
        char byte = 0;
        return ::read(pipe_, &byte, 1) == 1;
    }
    void kill() const { ::kill(pid_, SIGKILL); }
    /// Waits for the child to end: true when it was killed or its restore returned.
    bool end() {
        int status = 0;
        ended_ = ::waitpid(pid_, &status, 0) == pid_;
        return ended_ && (WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0));
    }

private:
    static void signal(int fd) {
        const char byte = 1;
        if (::write(fd, &byte, 1) != 1) ::_exit(2);
    }

    pid_t pid_ = -1;
    int pipe_ = -1;
    bool ended_ = false;
};

TEST(BackupKillTest, AKilledRestoreLeavesTheOldDataOrTheNewWholeNeverAMix) {
    const Scenario scenario;

    // How long one restore takes when left alone: the kills fall within that and a little after.
    Clock::duration full{};
    {
        testing::TempFolder folder;
        scenario.prepare(folder.path());
        RestoreProcess restore(folder.path(), scenario.archive);
        ASSERT_TRUE(restore.awaitSignal());
        const auto start = Clock::now();
        ASSERT_TRUE(restore.awaitSignal()) << "the restore failed";
        full = Clock::now() - start;
        ASSERT_TRUE(restore.end());
        BackupDevice device(folder.path());
        ASSERT_TRUE(isWhole(device, device.rows(), scenario.newRows, scenario.newPhotos));
    }

    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const auto limit = std::chrono::duration_cast<std::chrono::microseconds>(full * 11 / 10);
    std::uniform_int_distribution<int64_t> moment(0, limit.count());
    int old = 0;
    int restored = 0;
    for (int kill = 0; kill < KILLS; ++kill) {
        testing::TempFolder folder;
        scenario.prepare(folder.path());
        {
            RestoreProcess restore(folder.path(), scenario.archive);
            ASSERT_TRUE(restore.awaitSignal()) << "kill " << kill << ": no restore";
            std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
            restore.kill();
            ASSERT_TRUE(restore.end()) << "kill " << kill << ": the restore failed";
        }

        BackupDevice device(folder.path());
        const BackupRows rows = device.rows();
        if (rows == scenario.oldRows) {
            ++old;
            EXPECT_TRUE(isWhole(device, rows, scenario.oldRows, scenario.oldPhotos))
                << "kill " << kill;
        } else {
            ++restored;
            EXPECT_TRUE(isWhole(device, rows, scenario.newRows, scenario.newPhotos))
                << "kill " << kill;
        }
    }
    ::testing::Test::RecordProperty("old", old);
    ::testing::Test::RecordProperty("restored", restored);
}

}  // namespace
}  // namespace cartavo::data
