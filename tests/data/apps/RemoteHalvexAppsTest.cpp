// The maker's apps list fetched from a fake web site.

#include "data/apps/RemoteHalvexApps.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "data/network/HttpDefaults.h"
#include "support/http/FakeHttpServer.h"
#include "util/concurrent/Cancelled.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/TaskScope.h"

namespace cartavo::data {
namespace {

using namespace std::chrono_literals;
using domain::AppsLoad;
using domain::AppsLoaded;
using domain::AppsLoadFailed;
using domain::AppsProblem;
using domain::HalvexApp;
using testing::CannedAnswer;

constexpr const char* PATH = "/app/api/v1/appVersion.json";

constexpr const char* ONE_APP = R"([{"applicationId":"com.halvex.one","title":"One"}])";

class RemoteHalvexAppsTest : public ::testing::Test {
protected:
    AppsLoad loadAnswering(CannedAnswer answer) {
        server.answer("GET", PATH, std::move(answer));
        return apps.load();
    }

    testing::FakeHttpServer server;
    std::unique_ptr<HttpClient> http =
        defaultHttpClient([](HttpClientConfig& config) { config.requestTimeout = 5s; });
    RemoteHalvexApps apps{*http, server.baseUrl() + PATH};
};

TEST_F(RemoteHalvexAppsTest, MapsEveryKeyOfAnEntry) {
    const AppsLoad load = loadAnswering(CannedAnswer::json(200, R"([{
        "applicationId": " com.halvex.cartavo\t", "title": " Cartavo ", "versionCode": 41,
        "version": " 2.1 ", "webUrl": "http://halvex.com/cartavo", "apkUrl": "https://dl.example/c.apk",
        "imageUrl": "ftp://halvex.com/i.png", "showApp": true, "minVersionCode": 30,
        "forceUpdate": true, "iosVersionCode": 12, "iosMinVersionCode": 9,
        "ipaUrl": "https://apps.example/c", "unknown": {"nested": [1, 2]}
    }])"));
    const HalvexApp expected{
        .id = "com.halvex.cartavo",
        .title = "Cartavo",
        .version = "2.1",
        .versionCode = 41,
        .pageUrl = "https://halvex.com/cartavo",
        .downloadUrl = "https://dl.example/c.apk",
        .iconUrl = std::nullopt,
        .listed = true,
        .minVersionCode = 30,
        .forceUpdate = true,
        .iosVersionCode = 12,
        .iosMinVersionCode = 9,
        .ipaUrl = "https://apps.example/c",
    };
    EXPECT_EQ(load, AppsLoad(AppsLoaded{{expected}}));
    EXPECT_EQ(apps.cached(), std::vector<HalvexApp>{expected});
    const auto sent = server.requestsTo(PATH);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "GET");
}

TEST_F(RemoteHalvexAppsTest, ReadsLenientlyDropsEntriesWithoutIdentifierAndKeepsOrder) {
    const AppsLoad load = loadAnswering(CannedAnswer::json(200, R"([
        {"applicationId": "b", "title": "   ", "version": "  ", "versionCode": null, "showApp": null},
        {"title": "no id"},
        {"applicationId": null},
        {"applicationId": " \n "},
        {applicationId: a, versionCode: "7", showApp: "true", forceUpdate: false},
        {"applicationId": "b", "title": "Again"}
    ])"));
    ASSERT_TRUE(std::holds_alternative<AppsLoaded>(load));
    const auto& list = std::get<AppsLoaded>(load).apps;
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], (HalvexApp{.id = "b", .title = "b"}));
    EXPECT_EQ(list[1], (HalvexApp{.id = "a", .title = "a", .versionCode = 7, .listed = true}));
    EXPECT_EQ(list[2].title, "Again");
}

TEST_F(RemoteHalvexAppsTest, AnEmptyArrayIsAnEmptyListNotNone) {
    EXPECT_EQ(loadAnswering(CannedAnswer::json(200, "[]")), AppsLoad(AppsLoaded{}));
    EXPECT_EQ(apps.cached(), std::vector<HalvexApp>{});
}

TEST_F(RemoteHalvexAppsTest, FailuresKeepTheLastGoodList) {
    ASSERT_TRUE(
        std::holds_alternative<AppsLoaded>(loadAnswering(CannedAnswer::json(200, ONE_APP))));
    const auto good = apps.cached();
    ASSERT_TRUE(good.has_value());

    struct Case {
        const char* what;
        CannedAnswer answer;
        AppsProblem problem;
    };
    const Case cases[] = {
        {"not found", CannedAnswer::json(404, ONE_APP), AppsProblem::SERVER},
        {"server error", CannedAnswer::json(500, ONE_APP), AppsProblem::SERVER},
        {"root object", CannedAnswer::json(200, R"({"applicationId":"x"})"), AppsProblem::SERVER},
        {"element not an object", CannedAnswer::json(200, R"([1])"), AppsProblem::SERVER},
        {"letters as a code",
         CannedAnswer::json(200, R"([{"applicationId":"x","versionCode":"4a"}])"),
         AppsProblem::SERVER},
        {"code out of range",
         CannedAnswer::json(200, R"([{"applicationId":"x","versionCode":2147483648}])"),
         AppsProblem::SERVER},
        {"text after the array", CannedAnswer::json(200, R"([] [])"), AppsProblem::SERVER},
        {"not JSON", CannedAnswer::text(200, "<html>"), AppsProblem::SERVER},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(loadAnswering(c.answer), AppsLoad(AppsLoadFailed{c.problem})) << c.what;
        EXPECT_EQ(apps.cached(), good) << c.what;
    }
}

TEST_F(RemoteHalvexAppsTest, NoAnswerIsAConnectionProblem) {
    EXPECT_EQ(apps.cached(), std::nullopt);
    const auto port = testing::FakeHttpServer().port();  // bound, then closed again
    RemoteHalvexApps unreachable{*http, "http://127.0.0.1:" + std::to_string(port) + PATH};
    EXPECT_EQ(unreachable.load(), AppsLoad(AppsLoadFailed{AppsProblem::CONNECTION}));
    RemoteHalvexApps unusable{*http, "notascheme://x/"};
    EXPECT_EQ(unusable.load(), AppsLoad(AppsLoadFailed{AppsProblem::CONNECTION}));
    EXPECT_EQ(unreachable.cached(), std::nullopt);
}

TEST_F(RemoteHalvexAppsTest, CancellingTheCallerPassesThroughAndKeepsTheCache) {
    ASSERT_TRUE(
        std::holds_alternative<AppsLoaded>(loadAnswering(CannedAnswer::json(200, ONE_APP))));
    const auto good = apps.cached();
    server.neverAnswer("GET", PATH);
    {
        auto scope = util::TaskScope::supervisor(util::Dispatchers::io());
        auto pending = scope.async([&] { return apps.load(); });
        ASSERT_TRUE(server.waitForRequests(2, 5s));
        scope.cancel();
        scope.join();
        EXPECT_THROW((void)pending.await(), util::CancelledElsewhere);
    }
    EXPECT_EQ(apps.cached(), good);
}

}  // namespace
}  // namespace cartavo::data
