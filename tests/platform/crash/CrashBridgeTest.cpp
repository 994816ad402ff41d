#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "data/crash/BridgedCrashReporter.h"
#include "data/crash/FatalErrorHook.h"
#include "platform/crash/HostFirebaseBridge.h"
#include "platform/crash/LocalCrashLog.h"

namespace cartavo::platform {
namespace {

namespace fs = std::filesystem;

class CrashBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            fs::path(::testing::TempDir())
            / ("crash-"
               + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    [[nodiscard]] fs::path reports() const { return folder_ / "crash-reports.txt"; }
    [[nodiscard]] std::string recorded() const {
        std::ifstream in(reports());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder_;
};

// In a child process: a previous handler that says so and ends with code 3, the bridge over a
// crash log, the user's choice through the core's reporter, then an error nobody catches on a
// thread of its own.
[[noreturn]] void crashWithCollection(const fs::path& reports, bool collect) {
    std::set_terminate([] {
        std::fputs("previous handler ran\n", stderr);
        std::_Exit(3);
    });
    data::installFirebase(
        std::make_shared<HostFirebaseBridge>(std::make_shared<LocalCrashLog>(reports)));
    data::createCrashReporter().setCollectionEnabled(collect);
    std::thread([] { throw std::runtime_error("the cartridge is dusty"); }).join();
    std::_Exit(0);
}

TEST_F(CrashBridgeTest, UncaughtErrorIsRecordedWhenCollectionIsOnAndThePreviousHandlerRuns) {
    EXPECT_EXIT(crashWithCollection(reports(), true), ::testing::ExitedWithCode(3),
                "previous handler ran");
    const std::string text = recorded();
    EXPECT_NE(text.find("fatal: std::runtime_error\n"), std::string::npos) << text;
    EXPECT_NE(text.find("reason: the cartridge is dusty\n"), std::string::npos) << text;
    const auto frames = text.find("frames: 0x");
    ASSERT_NE(frames, std::string::npos) << text;
    // The failing thread's stack: the thread's own frames and the throw below them.
    const std::string line = text.substr(frames, text.find('\n', frames) - frames);
    EXPECT_GE(std::count(line.begin(), line.end(), 'x'), 3) << line;
    EXPECT_EQ(fs::status(reports()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(CrashBridgeTest, NothingIsRecordedWhenCollectionIsOffButThePreviousHandlerRuns) {
    EXPECT_EXIT(crashWithCollection(reports(), false), ::testing::ExitedWithCode(3),
                "previous handler ran");
    EXPECT_FALSE(fs::exists(reports()));
}

TEST_F(CrashBridgeTest, SwitchingCollectionOffDiscardsTheRecordsNotSent) {
    auto log = std::make_shared<LocalCrashLog>(reports());
    HostFirebaseBridge bridge(log);
    bridge.recordFatalException("std::bad_alloc", "", {16, 32});
    EXPECT_NE(recorded().find("frames: 0x10 0x20\n"), std::string::npos) << recorded();
    bridge.setCollectionEnabled(false);
    EXPECT_FALSE(fs::exists(reports()));
    bridge.recordFatalException("std::bad_alloc", "", {});
    EXPECT_FALSE(fs::exists(reports()));
    bridge.setCollectionEnabled(true);
    bridge.recordFatalException("std::bad_alloc", "", {});
    EXPECT_NE(recorded().find("frames:\n"), std::string::npos) << recorded();
}

TEST_F(CrashBridgeTest, TheLogExistsOnlyWithItsConfigurationFile) {
    const fs::path configuration = folder_ / LocalCrashLog::CONFIGURATION_FILE;
    EXPECT_FALSE(LocalCrashLog::configure(configuration, reports()).has_value());
    std::ofstream(configuration) << "";
    const auto log = LocalCrashLog::configure(configuration, reports());
    ASSERT_TRUE(log.has_value());
    EXPECT_TRUE(log->isCollectionEnabled());
    EXPECT_EQ(log->reportsFile(), reports());
}

}  // namespace
}  // namespace cartavo::platform
