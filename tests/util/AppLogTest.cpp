#include "util/AppLog.h"

#include <gtest/gtest.h>

#include "BuildKonfig.h"

namespace cartavo::util {
namespace {

TEST(AppLogTest, DisabledLogBuildsNoText) {
    AppLog::Capture capture(false);
    bool built = false;
    AppLog::log("SessionApiKeys", [&] {
        built = true;
        return std::string("keys loaded");
    });
    AppLog::write("Backup", "Backup failed: disk full");
    EXPECT_FALSE(built);
    EXPECT_TRUE(capture.lines().empty());
}

TEST(AppLogTest, EnabledLogWritesTagThenMessage) {
    AppLog::Capture capture(true);
    AppLog::log("GeminiApi", [] { return std::string("<- HTTP 200 (bodyLength=12)"); });
    AppLog::write("Backup", "");
    EXPECT_EQ(capture.lines(),
              (std::vector<std::string>{"[GeminiApi] <- HTTP 200 (bodyLength=12)", "[Backup] "}));
}

TEST(AppLogTest, FollowsTheBuildSettingOutsideACapture) {
    EXPECT_EQ(AppLog::enabled(), BuildKonfig::DEBUG_LOGGING);
}

}  // namespace
}  // namespace cartavo::util
