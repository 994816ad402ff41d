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

// A failure text quoting an answer body wrote the key a proxy echoed into the log as it was.
TEST(AppLogTest, SecretQueryValuesAreMaskedInEveryLine) {
    AppLog::Capture capture(true);
    AppLog::write("EbayApi", "search failed (502): bad gateway for /search?q=x&token=T-SECRET");
    AppLog::log("Firebase", [] {
        return std::string(R"(refused: {"url":"https://proxy/v1/token?key=AIza-SECRET"})");
    });
    EXPECT_EQ(capture.lines(),
              (std::vector<std::string>{
                  "[EbayApi] search failed (502): bad gateway for /search?q=x&token=***",
                  R"([Firebase] refused: {"url":"https://proxy/v1/token?key=***"})"}));
}

TEST(AppLogTest, FollowsTheBuildSettingOutsideACapture) {
    EXPECT_EQ(AppLog::enabled(), BuildKonfig::DEBUG_LOGGING);
}

}  // namespace
}  // namespace cartavo::util
