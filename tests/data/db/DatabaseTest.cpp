#include "data/db/Database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "data/db/DatabaseErrors.h"
#include "support/FlowRecorder.h"
#include "support/TempFolder.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/TaskScope.h"
#include "util/concurrent/VirtualTime.h"

namespace cartavo::data::db {
namespace {

using testing::FlowRecorder;
using namespace std::chrono_literals;

// The file header's read and write versions: 1 for a rollback journal, 2 for WAL.
bool isWal(const std::filesystem::path& file) {
    const std::vector<uint8_t> bytes = testing::TempFolder::read(file);
    return bytes.size() >= 20 && bytes[18] == 2 && bytes[19] == 2;
}

class DatabaseTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return folder.path() / "test.db"; }

    Database::Options options() {
        return {.file = file(), .onOpen = [this](Connection& c) {
                    ++opens;
                    c.execute("CREATE TABLE IF NOT EXISTS a (id INTEGER PRIMARY KEY, name TEXT)");
                    c.execute("CREATE TABLE IF NOT EXISTS b (id INTEGER PRIMARY KEY)");
                }};
    }

    static void insertA(Connection& c, const std::string& name) {
        c.prepare("INSERT INTO a (name) VALUES (?)", {"a"}).bindText(1, name).run();
    }
    static void insertB(Connection& c) { c.prepare("INSERT INTO b DEFAULT VALUES", {"b"}).run(); }
    static std::vector<std::string> namesOf(Connection& c) {
        std::vector<std::string> out;
        auto s = c.prepare("SELECT name FROM a ORDER BY id");
        while (s.step()) out.push_back(s.getText(0));
        return out;
    }
    static int64_t countB(Connection& c) {
        auto s = c.prepare("SELECT COUNT(*) FROM b");
        s.step();
        return s.getLong(0);
    }

    util::VirtualTime time;  // before every job the test starts, so that it counts them
    testing::TempFolder folder;
    int opens = 0;
};

TEST_F(DatabaseTest, OpensOnFirstUseAndTriesAgainAfterAFailedOpen) {
    bool failOpen = true;
    Database db({.file = file(), .onOpen = [&](Connection& c) {
                     ++opens;
                     if (failOpen) throw SchemaException("not today");
                     c.execute("CREATE TABLE t (x)");
                 }});
    EXPECT_EQ(opens, 0);
    EXPECT_THROW(db.read([](Connection&) {}), SchemaException);
    // The failed open changed nothing, the journal mode included.
    EXPECT_FALSE(isWal(file()));
    failOpen = false;
    db.read([](Connection&) {});
    db.read([](Connection&) {});
    EXPECT_EQ(opens, 2);
    EXPECT_TRUE(isWal(file()));
}

TEST_F(DatabaseTest, AReadOnlyDatabaseNeverWritesItsFile) {
    Database(options()).writeTransaction([](Connection& c) { insertA(c, "kept"); });
    const std::vector<uint8_t> before = testing::TempFolder::read(file());

    Database missing({.file = folder.path() / "absent.db", .mode = OpenMode::ReadOnly});
    EXPECT_THROW(missing.read([](Connection&) {}), SqliteException);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "absent.db"));

    Database reader({.file = file(), .mode = OpenMode::ReadOnly});
    EXPECT_EQ(reader.read(namesOf), std::vector<std::string>{"kept"});
    try {
        reader.writeTransaction([](Connection& c) { insertA(c, "refused"); });
        FAIL() << "a read-only database took a write";
    } catch (const SqliteException& e) {
        EXPECT_EQ(e.primaryCode(), SQLITE_READONLY) << e.what();
    }
    EXPECT_EQ(testing::TempFolder::read(file()), before);
}

TEST_F(DatabaseTest, TheThreadInsideSeesItsOwnWritesAndOthersWaitForTheCommit) {
    Database db(options());
    auto scope = util::TaskScope::supervisor(util::Dispatchers::io());
    std::optional<util::Deferred<std::vector<std::string>>> other;
    db.writeTransaction([&](Connection& c) {
        insertA(c, "pending");
        // Reads and nested transactions of this thread run inside the open transaction.
        EXPECT_EQ(db.read(namesOf), std::vector<std::string>{"pending"});
        db.writeTransaction([&] { insertA(c, "nested"); });
        other = scope.async([&] { return db.read(namesOf); });
        time.runUntilIdle();  // returns once the other task waits for the connection
        EXPECT_FALSE(other->isDone());
    });
    EXPECT_EQ(other->await(), (std::vector<std::string>{"pending", "nested"}));
}

TEST_F(DatabaseTest, AWaitForTheConnectionIsCancellable) {
    Database db(options());
    auto scope = util::TaskScope::supervisor(util::Dispatchers::io());
    db.writeTransaction([&](Connection& c) {
        insertA(c, "x");
        auto waiting = scope.async([&] { return db.read(namesOf); });
        time.runUntilIdle();
        waiting.cancel();
        EXPECT_THROW(waiting.await(), util::CancelledElsewhere);
    });
}

TEST_F(DatabaseTest, AStreamQueriesAgainAfterEachOutermostCommitOfItsTables) {
    Database db(options());
    FlowRecorder<std::vector<std::string>> names(
        db.observe<std::vector<std::string>>({"a"}, namesOf));
    time.runUntilIdle();
    EXPECT_EQ(names.values(), (std::vector<std::vector<std::string>>{{}}));

    db.writeTransaction([&](Connection& c) {
        insertA(c, "one");
        db.writeTransaction([&] { insertA(c, "two"); });
        time.runUntilIdle();
        EXPECT_EQ(names.size(), 1u) << "a write inside an open transaction wakes no stream";
    });
    time.runUntilIdle();
    EXPECT_EQ(names.size(), 2u);
    EXPECT_EQ(names.last(), (std::vector<std::string>{"one", "two"}));

    EXPECT_THROW(db.writeTransaction([&](Connection& c) {
        insertA(c, "undone");
        throw std::runtime_error("changed my mind");
    }),
                 std::runtime_error);
    db.writeTransaction(insertB);  // a table the stream does not read
    time.runUntilIdle();
    EXPECT_EQ(names.size(), 2u);

    db.read([](Connection& c) { insertA(c, "three"); });  // a write on its own commits at once
    time.runUntilIdle();
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(names.last(), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(db.changeCount({"a"}), 2u);
}

TEST_F(DatabaseTest, AStreamOfTwoTablesFollowsBothAndEndsWithItsQuerysFailure) {
    Database db(options());
    FlowRecorder<int64_t> both(db.observe<int64_t>({"a", "b"}, [](Connection& c) {
        return countB(c) + static_cast<int64_t>(namesOf(c).size());
    }));
    time.runUntilIdle();
    db.writeTransaction(insertB);
    time.runUntilIdle();
    db.writeTransaction([](Connection& c) { insertA(c, "x"); });
    time.runUntilIdle();
    EXPECT_EQ(both.values(), (std::vector<int64_t>{0, 1, 2}));

    FlowRecorder<int64_t> broken(db.observe<int64_t>({"a"}, [](Connection& c) {
        auto s = c.prepare("SELECT COUNT(*) FROM missing_table");
        s.step();
        return s.getLong(0);
    }));
    time.runUntilIdle();
    EXPECT_EQ(broken.size(), 0u);
    ASSERT_NE(broken.failure(), nullptr);
    EXPECT_THROW(std::rethrow_exception(broken.failure()), SqliteException);
}

TEST_F(DatabaseTest, WritersOnEightThreadsAgainstASubscriber) {
    constexpr int THREADS = 8;
    constexpr int EACH = 25;
    Database db(options());
    std::atomic<bool> shrank{false};
    std::atomic<size_t> last{0};
    std::atomic<size_t> largest{0};
    auto subscription = db.observe<std::vector<std::string>>({"a"}, namesOf)
                            .subscribe([&](const std::vector<std::string>& names) {
                                if (names.size() < largest.load()) shrank = true;
                                largest = std::max(largest.load(), names.size());
                                last = names.size();
                            });
    std::vector<std::thread> writers;
    for (int t = 0; t < THREADS; ++t) {
        writers.emplace_back([&db, t] {
            for (int i = 0; i < EACH; ++i) {
                db.writeTransaction([&](Connection& c) {
                    insertA(c, std::to_string(t) + "-" + std::to_string(i));
                });
            }
        });
    }
    for (auto& w : writers) w.join();
    time.runUntilIdle();
    EXPECT_EQ(last.load(), static_cast<size_t>(THREADS * EACH));
    EXPECT_FALSE(shrank.load()) << "a stream showed an older state after a newer one";
    EXPECT_EQ(db.changeCount({"a"}), static_cast<uint64_t>(THREADS * EACH));
}

}  // namespace
}  // namespace cartavo::data::db
