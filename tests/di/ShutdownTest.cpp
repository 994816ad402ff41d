#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "ShutdownProbe.h"
#include "di/AppContainer.h"
#include "support/RunCommand.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace cartavo::di {
namespace {

// Closing the window while a price request is in flight ends the process: the request is
// cancelled, the scopes end, and the database is closed with everything committed kept and the
// waiting scan still waiting, whatever the user did before. How long it takes,
// scripts/bench-shutdown measures.
class ShutdownTest : public ::testing::TestWithParam<std::string_view> {};

TEST_P(ShutdownTest, ClosingTheWindowWhilePricesAreFetchedEndsCleanly) {
    const testing::TempFolder home;
    const testing::ScopedEnv data("XDG_DATA_HOME", home.path().string());
    const testing::ScopedEnv cache("XDG_CACHE_HOME", (home.path() / "cache").string());
    const testing::ScopedEnv platform("QT_QPA_PLATFORM", "offscreen");

    // A hang would end here rather than at CTest's limit.
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    const auto run =
        testing::runCommand("timeout 60 " + testing::shellQuoted(program) + " "
                            + std::string(SHUTDOWN_PROBE_FLAG) + " " + std::string(GetParam()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(run.output.find("shutdown took "), std::string::npos) << run.output;
    std::cout << run.output.substr(run.output.find("shutdown took ")) << std::flush;

    // The write-ahead log stays for this open to fold in; what it holds is there.
    AppContainer again{AppOptions{.dataSettings = DataSettings{}}};
    const auto scans = again.data().scans.get().observeAll().first();
    ASSERT_EQ(scans.size(), 1u);
    EXPECT_EQ(scans[0].recognizedGame.title, "Chrono Trigger");
    EXPECT_EQ(again.data().awaitingPrice.get().observe().first(), std::set<int64_t>{scans[0].id})
        << "a cancelled attempt leaves the scan waiting";
}

INSTANTIATE_TEST_SUITE_P(WhatTheUserDidBefore, ShutdownTest, ::testing::ValuesIn(SHUTDOWN_CASES),
                         [](const ::testing::TestParamInfo<std::string_view>& shown) {
                             std::string name(shown.param);
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace cartavo::di
