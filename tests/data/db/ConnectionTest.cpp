#include "data/db/Connection.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/db/DatabaseErrors.h"
#include "support/TempFolder.h"
#include "util/concurrent/Cancelled.h"
#include "util/concurrent/CurrentTask.h"

namespace cartavo::data::db {
namespace {

using Announced = std::vector<std::set<std::string>>;

class ConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        connection = Connection::open(folder.path() / "test.db", OpenMode::ReadWrite);
        connection->execute(
            "CREATE TABLE a (id INTEGER PRIMARY KEY, name TEXT NOT NULL, n INTEGER)");
        connection->execute("CREATE TABLE b (id INTEGER PRIMARY KEY)");
        connection->setCommitListener(
            [this](const std::set<std::string>& tables) { announced.push_back(tables); });
    }

    void insertA(int64_t id, const std::string& name) {
        connection->prepare("INSERT INTO a (id, name) VALUES (?, ?)", {"a"})
            .bindLong(1, id)
            .bindText(2, name)
            .run();
    }
    void insertB(int64_t id) {
        connection->prepare("INSERT INTO b (id) VALUES (?)", {"b"}).bindLong(1, id).run();
    }
    int64_t count(const std::string& table) {
        auto statement = connection->prepare("SELECT COUNT(*) AS n FROM " + table);
        statement.step();
        return statement.getLong(statement.columnIndex("n"));
    }

    testing::TempFolder folder;
    std::unique_ptr<Connection> connection;
    Announced announced;
};

TEST_F(ConnectionTest, ColumnsAreReadByNameAndNullNeedsAnOptionalRead) {
    connection->prepare("INSERT INTO a (id, name, n) VALUES (?, ?, ?)", {"a"})
        .bindLong(1, 7)
        .bindText(2, std::string("it's; DROP TABLE a; --\0x", 24))
        .bindLongOrNull(3, std::nullopt)
        .run();

    auto row = connection->prepare("SELECT n, name, id FROM a");
    // The names are known before the first row, so a missing column fails even on no rows.
    EXPECT_THROW((void)row.columnIndex("missing"), SqliteException);
    ASSERT_TRUE(row.step());
    const int id = row.columnIndex("id");
    const int name = row.columnIndex("name");
    const int n = row.columnIndex("n");
    EXPECT_EQ(row.getLong(id), 7);
    EXPECT_EQ(row.getText(name), std::string("it's; DROP TABLE a; --\0x", 24));
    EXPECT_EQ(row.longOrNull(n), std::nullopt);
    EXPECT_EQ(row.textOrNull(n), std::nullopt);
    // NULL where a value is required is an error of the query, never a made-up value.
    EXPECT_THROW((void)row.getLong(n), SqliteException);
    EXPECT_THROW((void)row.getText(n), SqliteException);
    EXPECT_FALSE(row.step());
    EXPECT_EQ(count("a"), 1);
}

TEST_F(ConnectionTest, OneStatementAtATimeAndWritesNameTheirTables) {
    EXPECT_THROW((void)connection->prepare("SELECT 1; DROP TABLE a"), std::logic_error);
    EXPECT_THROW(connection->execute("SELECT 1; DROP TABLE a"), std::logic_error);
    EXPECT_THROW((void)connection->prepare("DELETE FROM a"), std::logic_error);
    EXPECT_NO_THROW((void)connection->prepare("SELECT 1;  \n"));
    EXPECT_EQ(count("a"), 0);  // the table is still there
}

TEST_F(ConnectionTest, AConstraintFailureNamesItsCodeAndKeepsTheRows) {
    insertA(1, "first");
    try {
        insertA(1, "again");
        FAIL() << "a duplicate key was stored";
    } catch (const SqliteException& e) {
        EXPECT_TRUE(e.isConstraint());
        EXPECT_EQ(e.code(), SQLITE_CONSTRAINT_PRIMARYKEY);
        EXPECT_NE(std::string(e.what()).find("UNIQUE constraint failed: a.id"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(count("a"), 1);
    // The statement is reusable after the failure.
    insertA(2, "second");
    EXPECT_EQ(count("a"), 2);
}

TEST_F(ConnectionTest, AnInnerFailureUndoesOnlyItsOwnPart) {
    connection->transaction(TransactionMode::Immediate, [&] {
        insertA(1, "outer");
        EXPECT_THROW(connection->transaction(TransactionMode::Immediate,
                                             [&] {
                                                 insertB(1);
                                                 throw std::runtime_error("inner fails");
                                             }),
                     std::runtime_error);
        EXPECT_EQ(count("b"), 0);
        EXPECT_EQ(connection->transactionDepth(), 1);
        EXPECT_TRUE(announced.empty()) << "nothing is announced before the outermost commit";
    });
    EXPECT_EQ(count("a"), 1);
    EXPECT_EQ(count("b"), 0);
    // Only the kept part is announced, once.
    EXPECT_EQ(announced, (Announced{{"a"}}));
}

TEST_F(ConnectionTest, AnOuterFailureUndoesEverythingAndAnnouncesNothing) {
    EXPECT_THROW(connection->transaction(TransactionMode::Immediate,
                                         [&] {
                                             insertA(1, "x");
                                             connection->transaction(TransactionMode::Immediate,
                                                                     [&] { insertB(1); });
                                             throw std::runtime_error("outer fails");
                                         }),
                 std::runtime_error);
    EXPECT_EQ(count("a"), 0);
    EXPECT_EQ(count("b"), 0);
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(connection->transactionDepth(), 0);
}

TEST_F(ConnectionTest, OneCommitAnnouncesTheUnionOfItsTablesAndAWriteAloneAnnouncesAtOnce) {
    connection->transaction(TransactionMode::Immediate, [&] {
        insertA(1, "x");
        connection->transaction(TransactionMode::Deferred, [&] { insertB(1); });
        insertA(2, "y");
    });
    insertB(2);
    EXPECT_EQ(announced, (Announced{{"a", "b"}, {"b"}}));
}

TEST_F(ConnectionTest, CancellationStopsAStatementBeforeItRunsAndRollsTheTransactionBack) {
    std::stop_source stop;
    {
        util::StopTokenScope bind(stop.get_token());
        EXPECT_THROW(connection->transaction(TransactionMode::Immediate,
                                             [&] {
                                                 insertA(1, "x");
                                                 stop.request_stop();
                                                 insertA(2, "y");
                                             }),
                     util::Cancelled);
    }
    EXPECT_EQ(count("a"), 0);
    EXPECT_EQ(connection->transactionDepth(), 0);
}

TEST_F(ConnectionTest, UserVersionAndNewFilesAreOwnerOnly) {
    EXPECT_EQ(connection->userVersion(), 0);
    connection->setUserVersion(10);
    EXPECT_EQ(connection->userVersion(), 10);
    const auto rights = std::filesystem::status(folder.path() / "test.db").permissions();
    EXPECT_EQ(rights & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
}  // namespace cartavo::data::db
