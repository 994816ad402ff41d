// The settings file: values of every kind come back as written, from a new process too, and the
// file stays readable by its owner only.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/settings/QSettingsKeyValueStore.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"
#include "util/concurrent/ManualMainDispatcher.h"

namespace cartavo::platform {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

constexpr std::string_view CHILD_FLAG = "--print-settings";

// Texts that a settings file could mangle: list separators, INI syntax, escapes, other scripts.
const std::vector<std::string> AWKWARD_TEXTS{
    "12,15,40",
    "",
    " leading and trailing ",
    "key=value; comment",
    "@Variant(42)",
    "[General]",
    "back\\slash \"quoted\"",
    "two\nlines",
    "Zoë, ÆØÅ, 日本",
    "true",
    "#hash",
};

mode_t modeOf(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return 0;
    return info.st_mode & 0777;
}

// What a new process finds in the store in `folder`.
std::string readInNewProcess(const fs::path& folder, const std::vector<std::string>& keys) {
    std::vector<std::string> args{std::string(CHILD_FLAG), folder.string()};
    args.insert(args.end(), keys.begin(), keys.end());
    const auto run = testing::runThisProgram(args);
    if (run.exitCode != 0) throw std::runtime_error("the reading process failed: " + run.output);
    return run.output;
}

// One line per key: "key=" and the text with line ends shown as \n, or "key missing".
std::string describe(const data::KeyValueStore& store, const std::vector<std::string>& keys) {
    std::string out;
    for (const auto& key : keys) {
        const auto value = store.getString(key);
        if (!value) {
            out += key + " missing\n";
            continue;
        }
        std::string shown;
        for (char c : *value) shown += c == '\n' ? std::string("\\n") : std::string(1, c);
        out += key + "=" + shown + "\n";
    }
    return out;
}

TEST(QSettingsKeyValueStoreTest, EveryTextComesBackAsWritten) {
    TempFolder folder;
    QSettingsKeyValueStore store(folder.path());
    for (size_t i = 0; i < AWKWARD_TEXTS.size(); ++i) {
        const std::string key = "text_" + std::to_string(i);
        store.putString(key, AWKWARD_TEXTS[i]);
        EXPECT_EQ(store.getString(key), AWKWARD_TEXTS[i]) << key;
    }
    store.putLong("n", -9223372036854775807 - 1);
    store.putBool("b", false);
    EXPECT_EQ(store.getLong("n"), -9223372036854775807 - 1);
    EXPECT_FALSE(store.getBool("b", true));
    store.remove("b");
    EXPECT_FALSE(store.has("b"));
}

TEST(QSettingsKeyValueStoreTest, SettingsOutliveTheProcessThatWroteThem) {
    TempFolder folder;
    std::vector<std::string> keys;
    std::string expected;
    {
        QSettingsKeyValueStore store(folder.path());
        for (size_t i = 0; i < AWKWARD_TEXTS.size(); ++i) {
            keys.push_back("text_" + std::to_string(i));
            store.putString(keys.back(), AWKWARD_TEXTS[i]);
        }
        store.putLong("active_lot_started_at", 1741262400123);
        store.putBool("crash_reporting", false);
        store.putString("removed", "soon gone");
        store.remove("removed");
        keys.insert(keys.end(), {"active_lot_started_at", "crash_reporting", "removed", "never"});
        expected = describe(store, keys);
    }
    EXPECT_EQ(readInNewProcess(folder.path(), keys), expected);
    EXPECT_NE(expected.find("active_lot_started_at=1741262400123\n"), std::string::npos);
    EXPECT_NE(expected.find("removed missing\n"), std::string::npos);
}

TEST(QSettingsKeyValueStoreTest, TheFileIsReadableByItsOwnerOnly) {
    const mode_t previous = ::umask(0);  // the widest a process could ask for
    TempFolder folder;
    const fs::path file = folder.path() / QSettingsKeyValueStore::FILE_NAME;
    {
        QSettingsKeyValueStore store(folder.path());
        EXPECT_EQ(modeOf(file), 0600U) << "made owner-only before anything is written";
        store.putString("firebase_refresh_token", "secret");
        store.flush();
        EXPECT_EQ(modeOf(file), 0600U) << "still owner-only after the file was replaced";
    }
    fs::permissions(file, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    {
        QSettingsKeyValueStore store(folder.path());
        EXPECT_EQ(modeOf(file), 0600U) << "an existing file is narrowed";
        EXPECT_EQ(store.getString("firebase_refresh_token"), "secret");
        store.putString("market", "UK");
        store.flush();
        EXPECT_EQ(modeOf(file), 0600U);
    }
    EXPECT_EQ(modeOf(folder.path()), 0700U);
    ::umask(previous);
}

TEST(QSettingsKeyValueStoreTest, AChangeIsSeenAtOnceAndWrittenLaterWithTheOnesAfterIt) {
    TempFolder folder;
    util::ManualMainDispatcher writes;  // the file's writes wait here until the test runs them
    {
        QSettingsKeyValueStore store(folder.path(), writes);
        store.putString("theme_mode", "DARK");
        store.putString("theme_mode", "LIGHT");
        store.putString("market", "UK");
        EXPECT_EQ(store.getString("theme_mode"), "LIGHT");
        EXPECT_EQ(readInNewProcess(folder.path(), {"theme_mode"}), "theme_mode missing\n")
            << "the change waited for the file";
        EXPECT_EQ(writes.drain(), 1U) << "one write takes every change made before it";
        EXPECT_EQ(readInNewProcess(folder.path(), {"theme_mode", "market"}),
                  "theme_mode=LIGHT\nmarket=UK\n");

        // Still waiting when the store ends, as at shutdown.
        store.putString("app_language", "de");
        store.remove("market");
    }
    EXPECT_EQ(readInNewProcess(folder.path(), {"app_language", "market"}),
              "app_language=de\nmarket missing\n");
    EXPECT_EQ(writes.drain(), 1U);  // the late write finds nothing left and harms nothing
}

TEST(QSettingsKeyValueStoreTest, ChangesFromManyThreadsEndWithTheLastInTheFile) {
    TempFolder folder;
    std::string expected;
    {
        QSettingsKeyValueStore store(folder.path());
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&store, t] {
                for (int i = 0; i < 50; ++i) {
                    store.putLong("counter", static_cast<int64_t>(t) * 1000 + i);
                    store.putString("thread_" + std::to_string(t), std::to_string(i));
                }
            });
        }
        for (auto& thread : threads) thread.join();
        store.flush();
        expected = describe(store, {"counter", "thread_0", "thread_1", "thread_2", "thread_3"});
        EXPECT_EQ(readInNewProcess(folder.path(),
                                   {"counter", "thread_0", "thread_1", "thread_2", "thread_3"}),
                  expected);
    }
    EXPECT_NE(expected.find("thread_3=49\n"), std::string::npos);
}

TEST(QSettingsKeyValueStoreTest, AFolderThatCannotBeMadeIsAClearError) {
    TempFolder folder;
    const fs::path blocker = folder.path() / "file";
    std::ofstream(blocker) << "in the way";
    EXPECT_THROW(QSettingsKeyValueStore(blocker / "settings"), std::runtime_error);
}

}  // namespace
}  // namespace cartavo::platform

int main(int argc, char** argv) {
    if (argc >= 3 && std::string_view(argv[1]) == cartavo::platform::CHILD_FLAG) {
        const cartavo::platform::QSettingsKeyValueStore store(argv[2]);
        std::cout << cartavo::platform::describe(store,
                                                 std::vector<std::string>(argv + 3, argv + argc));
        return 0;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
