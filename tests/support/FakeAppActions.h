#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "domain/repository/AppActions.h"

namespace cartavo::testing {

/// AppActions of a device set up by the test: what it can do, which apps are installed, and
/// whether links and launches succeed. Records every link and launch. UI thread, like the real
/// one.
class FakeAppActions final : public domain::AppActions {
public:
    bool download = false;
    std::string id = "com.halvex.cartavo";
    int32_t versionCode = 10;
    std::optional<domain::AppRelease> release = domain::AppRelease::IOS;
    std::set<std::string, std::less<>> installed;
    bool launches = true;
    bool browser = true;

    std::vector<std::string> links;
    std::vector<std::string> launched;

    [[nodiscard]] bool canDownload() const override { return download; }
    [[nodiscard]] std::string ownId() const override { return id; }
    [[nodiscard]] int32_t ownVersionCode() const override { return versionCode; }
    [[nodiscard]] std::optional<domain::AppRelease> updatedBy() const override { return release; }
    [[nodiscard]] bool isInstalled(std::string_view app) const override {
        return installed.contains(app);
    }
    bool open(std::string_view app) override {
        launched.emplace_back(app);
        return launches;
    }
    bool openLink(std::string_view url) override {
        links.emplace_back(url);
        return browser;
    }
};

}  // namespace cartavo::testing
